// Writes the bean-XML reference documents of tests/fixtures/beanxml with java.beans.XMLEncoder.
// Run: javac -d /tmp/bx scripts/java/beanxml/*/*/*.java scripts/java/MakeBeanXmlFixtures.java
//      java -cp /tmp/bx MakeBeanXmlFixtures tests/fixtures/beanxml
// It also writes decode/: documents a hostile or careless writer could produce, each beside
// "<name>.java.xml", what java.beans.XMLDecoder made of it re-encoded, and cases.txt with the
// number of exceptions Java reported for each (it skips the failing statement and goes on).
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

    // Values Java tells apart where a careless reader would not: the empty text and null,
    // -0.0 and 0.0 (Double.equals compares bits), U+FEFF and lone surrogates.
    static ProbeBean edge() {
        ProbeBean b = new ProbeBean();
        b.setName("\ufeffbom \ud800 high \udc00 low \ud83c\udfa8 pair");
        b.setColorMachting("");
        b.setNote(null);
        b.setShift(-0.0);
        PtDouble p = new PtDouble(); p.setX(-0.0); p.setY(0.0); b.setPt(p);
        b.setItems(new ArrayList<>(Arrays.asList("", null, "x")));
        return b;
    }

    static final String[][] DECODE_CASES = {
        {"numbers_as_java_decodes",
         "<void property=\"ZOrder\"><int>-0x80000000</int></void><void property=\"count\"><int>010</int></void>"
         + "<void property=\"limit\"><int>0x10</int></void><void property=\"size\"><long>#10</long></void>"
         + "<void property=\"rgb\"><object class=\"cmn.color.Rgb\"><void property=\"g\"><short>+0X1f</short></void></object></void>"},
        {"number_with_blank", "<void property=\"count\"><int>9</int></void><void property=\"limit\"><int> 5</int></void>"},
        {"number_with_elements", "<void property=\"count\"><int>9</int></void><void property=\"limit\"><int>841<string>x</string>9</int></void>"},
        {"number_overflow",
         "<void property=\"limit\"><int>2147483648</int></void><void property=\"count\"><int>-9</int></void>"
         + "<void property=\"rgb\"><object class=\"cmn.color.Rgb\"><void property=\"r\"><short>40000</short></void><void property=\"b\"><short>-7</short></void></object></void>"},
        {"number_bad_octal", "<void property=\"limit\"><int>08</int></void><void property=\"size\"><long>0x-5</long></void>"},
        {"wrong_value_type", "<void property=\"count\"><int>9</int></void><void property=\"limit\"><string>4</string></void><void property=\"ratio\"><float>1.5</float></void>"},
        {"wrong_class",
         "<void property=\"stamp\"><object class=\"java.util.ArrayList\"/></void><void property=\"child\"><object class=\"kelp.probe.ProbeBean\"/></void>"
         + "<void property=\"count\"><int>9</int></void>"},
        {"unbound_reference",
         "<void property=\"limit\"><object idref=\"Nope\"/></void><void property=\"pending\"><void method=\"add\"><object idref=\"Nope\"/></void></void>"
         + "<void property=\"count\"><int>9</int></void>"},
        {"record_field_wrong_type",
         "<void property=\"dim\"><object class=\"cmn.math.DimDouble\"><void property=\"width\"><int>3</int></void><void property=\"depth\"><double>5</double></void>"
         + "<void property=\"height\"><double>2</double></void></object></void>"
         + "<void property=\"cmyk\"><object class=\"cmn.color.Cmyk\"><void property=\"c\"><int>3</int></void><void property=\"m\"><short>0x10</short></void>"
         + "<void property=\"y\"><null/></void></object></void>"},
        {"array_elements",
         "<void property=\"names\"><array class=\"java.lang.String\" length=\"2\"><void index=\"0\"><int>1</int></void><void index=\"1\"><string>b</string></void></array></void>"
         + "<void property=\"codes\"><array class=\"java.lang.Integer\" length=\"2\"><void index=\"0\"><int>x</int></void><void index=\"1\"><int>-4</int></void>"
         + "<void index=\"2\"><int>6</int></void></array></void>"},
        {"collection_values",
         "<void property=\"items\"><object class=\"java.util.ArrayList\"><void method=\"add\"><int>x</int></void><void method=\"add\"><string>b</string></void></object></void>"
         + "<void property=\"table\"><object class=\"java.util.TreeMap\"><void method=\"put\"><string>a</string><int>z</int></void>"
         + "<void method=\"put\"><int>z</int><int>1</int></void><void method=\"put\"><string>c</string><int>-2</int></void></object></void>"},
        {"bad_boolean_and_blank_double", "<void property=\"enabled\"><boolean> true</boolean></void><void property=\"ratio\"><double> 1.5 </double></void>"},
        {"awt_field_bad_number",
         "<void property=\"spot\"><object class=\"java.awt.Point\" id=\"P\"><void class=\"java.awt.Point\" method=\"getField\"><string>x</string>"
         + "<void method=\"set\"><object idref=\"P\"/><int>z</int></void></void><void class=\"java.awt.Point\" method=\"getField\"><string>y</string>"
         + "<void method=\"set\"><object idref=\"P\"/><int>-6</int></void></void></object></void>"},
        {"empty_texts", "<void property=\"name\"><string></string></void><void property=\"colorMachting\"><string/></void><void property=\"note\"><null/></void>"},
    };

    static void decodeCases(Path dir) throws Exception {
        Files.createDirectories(dir);
        StringBuilder index = new StringBuilder("# name\texceptions Java reported\n");
        for (String[] c : DECODE_CASES) {
            String xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<java version=\"17.0.15\" class=\"java.beans.XMLDecoder\">\n"
                + " <object class=\"kelp.probe.ProbeBean\">\n  " + c[1] + "\n </object>\n</java>\n";
            List<Exception> reported = new ArrayList<>();
            Object decoded;
            try (XMLDecoder dec = new XMLDecoder(new ByteArrayInputStream(xml.getBytes("UTF-8")), null, reported::add)) {
                decoded = dec.readObject();
            }
            Files.write(dir.resolve(c[0] + ".xml"), xml.getBytes("UTF-8"));
            Files.write(dir.resolve(c[0] + ".java.xml"), encode(decoded));
            index.append(c[0]).append('\t').append(reported.size()).append('\n');
        }
        Files.write(dir.resolve("cases.txt"), index.toString().getBytes("UTF-8"));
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
        Files.write(dir.resolve("probe_edge.xml"), encode(edge()));
        decodeCases(dir.resolve("decode"));
        ProbeChild grid = new ProbeChild();
        grid.setGrid(new Integer[][] {{1, 2}, null, {}, {5}});
        grid.setScale(0.1f);
        Files.write(dir.resolve("probe_grid.xml"), encode(grid));
    }
}
