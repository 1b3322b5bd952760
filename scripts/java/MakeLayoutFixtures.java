// Writes the layout documents of tests/fixtures/jobmodel with java.beans.XMLEncoder.
// Run: javac -d /tmp/lf scripts/java/beanxml/cmn/math/*.java scripts/java/layout/rip/properties/*.java \
//          scripts/java/MakeLayoutFixtures.java
//      java -cp /tmp/lf MakeLayoutFixtures tests/fixtures/jobmodel
// The tile number is a java.awt.Point, which Java writes through field statements; its numbers
// differ from every other whole number of the document, or Java would write those as references
// to the field reads.
import rip.properties.*;

import java.beans.XMLEncoder;
import java.io.*;
import java.nio.file.*;
import java.util.*;

public class MakeLayoutFixtures {
    static byte[] encode(Object o) {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        try (XMLEncoder enc = new XMLEncoder(out)) {
            enc.setExceptionListener(e -> { throw new RuntimeException(e); });
            enc.writeObject(o);
        }
        return out.toByteArray();
    }

    static ArrayList<PositionJob> twoJobs() {
        ArrayList<PositionJob> jobs = new ArrayList<>();
        PositionJob first = new PositionJob("20240102_030405_006", 12.5, -3.25, 1);
        PositionTile tile = new PositionTile();
        tile.setTileNumber(new java.awt.Point(3, 4));
        cmn.math.PtDouble tileOffset = new cmn.math.PtDouble();
        tileOffset.setX(5.5);
        tileOffset.setY(6.5);
        tile.setOffset(tileOffset);
        first.getPositions().add(tile);
        jobs.add(first);
        PositionJob second = new PositionJob("20240102_030405_007", 100.0, 0.0, 2);
        second.setPositions(null); // read back as "no tile list", not as an empty one
        jobs.add(second);
        return jobs;
    }

    public static void main(String[] args) throws Exception {
        Path dir = Paths.get(args[0]);
        Files.createDirectories(dir);

        XmlLayout current = new XmlLayout();
        current.set_VERSION("1.02");
        current.setGroupKind(2);
        current.setPositions(twoJobs());
        Files.write(dir.resolve("LayoutParam.xml"), encode(current));

        // Before 1.02 the kind was not stored.
        XmlLayout old = new XmlLayout();
        old.set_VERSION("1.01");
        old.setPositions(twoJobs());
        Files.write(dir.resolve("LayoutParam_1_01.xml"), encode(old));
    }
}
