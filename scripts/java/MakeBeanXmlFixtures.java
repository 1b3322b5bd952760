// Writes the bean-XML reference documents of tests/fixtures/beanxml with java.beans.XMLEncoder.
// Run: javac -d /tmp/bx scripts/java/beanxml/*/*/*.java scripts/java/MakeBeanXmlFixtures.java
//      java -cp /tmp/bx MakeBeanXmlFixtures tests/fixtures/beanxml
// With "verify <file>" it decodes the file with java.beans.XMLDecoder and prints the document
// re-encoded by XMLEncoder, so a document written elsewhere can be compared with Java's bytes.
import cmn.color.*;
import cmn.math.*;
import kelp.probe.*;

import java.beans.XMLDecoder;
import java.beans.XMLEncoder;
import java.io.*;
import java.nio.file.*;
import java.util.*;

public class MakeBeanXmlFixtures {
    static byte[] encode(Object o) {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        try (XMLEncoder enc = new XMLEncoder(out)) {
            enc.setExceptionListener(e -> { throw new RuntimeException(e); });
            enc.writeObject(o);
        }
        return out.toByteArray();
    }

    static ProbeBean full() {
        ProbeBean b = new ProbeBean();
        b.set_VERSION("2.10");
        b.setZOrder(3);
        b.setCount(-42);
        b.setLimit(9);
        b.setSize(1234567890123L);
        b.setRatio(0.1);
        b.setEnabled(true);
        b.setName("A<b> & \"c\" 'd' \u00e9\u65e5");
        b.setColorMachting("");
        b.setStamp(new Date(1700000000123L));
        DimDouble d = new DimDouble(); d.setWidth(210.0); d.setHeight(297.5); b.setDim(d);
        PtDouble p = new PtDouble(); p.setX(-1.5); b.setPt(p);
        RectDouble r = new RectDouble(); r.setX(1.0); r.setY(2.0); r.setWidth(1.0E10); r.setHeight(1.0E-4); b.setRect(r);
        Cmyk c = new Cmyk(); c.setC((short) 10); c.setM((short) 20); c.setY((short) 30); c.setK((short) 255); b.setCmyk(c);
        Lab l = new Lab(); l.setL(50.0); l.setA(-12.25); l.setB(3.0); b.setLab(l);
        Rgb g = new Rgb(); g.setR((short) 1); g.setB((short) 3); b.setRgb(g);
        b.setNames(new String[] {"one", null, "three"});
        b.setCodes(new Integer[] {null, 5, 0});
        b.setItems(new ArrayList<>(List.of("x", "y")));
        b.getPending().add("queued");
        b.setTags(new TreeSet<>(List.of(30, 10, 20)));
        TreeMap<String, Integer> t = new TreeMap<>(); t.put("b", 2); t.put("a", 1); b.setTable(t);
        ProbeChild ch = new ProbeChild(); ch.setLabel("inner"); b.setChild(ch);
        ProbeChild c1 = new ProbeChild(); c1.setWeight(1);
        ProbeChild c2 = new ProbeChild(); c2.setLabel("second");
        b.setChildren(new ArrayList<>(List.of(c1, c2)));
        return b;
    }

    // java.awt values: fields that stay 0 are not written; a default object changes in place.
    // (Kept apart from full(): Java writes another Integer 0 of the same document as a reference
    // to a field read, a form no Kelp document needs.)
    static ProbeBean awt() {
        ProbeBean b = new ProbeBean();
        b.setArea(new java.awt.Dimension(0, 7));
        b.setSpot(new java.awt.Point(5, -2));
        b.getFrame().width = 9;
        b.setMarks(new java.awt.Point[] {new java.awt.Point(1, 2), null, new java.awt.Point()});
        return b;
    }

    public static void main(String[] args) throws Exception {
        if (args.length == 2 && args[0].equals("verify")) {
            try (XMLDecoder dec = new XMLDecoder(new FileInputStream(args[1]))) {
                dec.setExceptionListener(e -> { throw new RuntimeException(e); });
                System.out.write(encode(dec.readObject()));
                System.out.flush();
            }
            return;
        }
        Path dir = Paths.get(args[0]);
        Files.createDirectories(dir);
        Files.write(dir.resolve("probe_full.xml"), encode(full()));
        ProbeBean same = new ProbeBean();
        same.setLimit(7); // equal to a new object's value: not written
        Files.write(dir.resolve("probe_default.xml"), encode(same));
        ProbeBean few = new ProbeBean();
        few.setCount(0);
        few.setEnabled(false);
        few.setLimit(null);
        Files.write(dir.resolve("probe_few.xml"), encode(few));
        ProbeBean chars = new ProbeBean();
        chars.setName("\u0001ctl\u001f\r\n\t\ud83c\udfa8");
        Files.write(dir.resolve("probe_chars.xml"), encode(chars));
        Files.write(dir.resolve("probe_awt.xml"), encode(awt()));
        ProbeChild grid = new ProbeChild();
        grid.setGrid(new Integer[][] {{1, 2}, null, {}, {5}});
        grid.setScale(0.1f);
        Files.write(dir.resolve("probe_grid.xml"), encode(grid));
    }
}
