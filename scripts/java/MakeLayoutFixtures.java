// Writes the layout documents of tests/fixtures/jobmodel with java.beans.XMLEncoder.
// Run: javac -d /tmp/lf scripts/java/beanxml/cmn/math/*.java scripts/java/layout/rip/properties/*.java \
//          scripts/java/MakeLayoutFixtures.java
//      java -cp /tmp/lf MakeLayoutFixtures tests/fixtures/jobmodel
// Tile positions are left out: Java writes java.awt.Point through field statements
// (getField/set), a form the Kelp decoder does not read yet.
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
        jobs.add(new PositionJob("20240102_030405_006", 12.5, -3.25, 1));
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
