// Writes "EditParamAll.xml" and "PrintParamAll.xml" of tests/fixtures/jobmodel with
// java.beans.XMLEncoder: every property of the edit and print parameter documents set, each
// to a value of its own, so the codec's reading and writing of every property can be checked
// against Java's bytes.
// Run: python3 scripts/java/make_param_beans.py
//      javac -d /tmp/pm scripts/java/beanxml/cmn/math/*.java scripts/java/params/rip/properties/*.java \
//            scripts/java/MakeParamFixtures.java
//      java -Djava.awt.headless=true -cp /tmp/pm MakeParamFixtures tests/fixtures/jobmodel
import cmn.math.DimDouble;
import cmn.math.RectDouble;
import rip.properties.XmlEdit;
import rip.properties.XmlPrint;

import java.awt.Point;
import java.beans.*;
import java.io.*;
import java.nio.file.*;
import java.util.ArrayList;

public class MakeParamFixtures {
    static byte[] encode(Object o) {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        try (XMLEncoder enc = new XMLEncoder(out)) {
            enc.setExceptionListener(e -> { throw new RuntimeException(e); });
            enc.writeObject(o);
        }
        return out.toByteArray();
    }

    // Whole numbers above 127: Java shares the boxes of small integers, and a shared box would
    // be written as a reference to a point's field instead of a value.
    static Object valueFor(Class<?> type, int n) {
        int v = 1000 + 10 * n;
        if (type == Integer.class) return v;
        if (type == Boolean.class) return n % 2 == 0;
        if (type == Double.class) return v + 0.25;
        if (type == Float.class) return v + 0.5f;
        if (type == String.class) return "text" + n;
        if (type == Integer[].class) return new Integer[] {v, null, v + 1};
        if (type == Double[].class) return new Double[] {v + 0.5, v + 1.5};
        if (type == Integer[][].class) return new Integer[][] {{v, v + 1}, {v + 2}};
        if (type == DimDouble.class) {
            DimDouble d = new DimDouble();
            d.setWidth(v + 0.5);
            d.setHeight(v + 1.5);
            return d;
        }
        if (type == RectDouble.class) {
            RectDouble r = new RectDouble();
            r.setX(v + 0.5);
            r.setY(v + 1.5);
            r.setWidth(v + 2.5);
            r.setHeight(v + 3.5);
            return r;
        }
        if (type == ArrayList.class) {
            ArrayList<Point> points = new ArrayList<>();
            points.add(new Point(v, v + 1));
            points.add(new Point(v + 2, v + 3));
            return points;
        }
        throw new IllegalArgumentException(type.getName());
    }

    // The properties a sound document holds only in a range, each a value of that range. Small
    // numbers no other property of the document holds, for the reason above, where the range
    // leaves room; the print document has no points, and its shared boxes are written as values
    // as its shared flags are.
    static Object rangedValueFor(String name) {
        switch (name) {
        case "rotate": return 270;
        case "tileScanDivision": return 29;
        case "tileFeedDivision": return 28;
        case "tilePrintOrder": return 4;
        case "tileRotates": return new Integer[][] {{180, 270}, {180}};
        case "tilePrintTile": {
            ArrayList<Point> points = new ArrayList<>();
            points.add(new Point(27, 26));
            points.add(new Point(25, 24));
            return points;
        }
        // The print document's print-time values.
        case "adsorbFan": return 3;
        case "artworkDensity": return 1;
        case "artworkQuality": return 1;
        case "direction": return 1;
        case "heaterOffMode": return 0;
        case "heaterOffTime": return 70;
        case "heaterStandbyMode": return 0;
        case "heaterStandbyTime": return 80;
        case "overprint": return 7;
        case "pass": return 23;
        case "scanDry": return 37;
        case "specialColorCompositionQuality": return 2;
        case "clearPrintTimes": return 6;
        case "clearUvTimes": return 2;
        case "colorUvIllumination": return 60;
        case "dotSizeMode": return 2;
        case "useHeadunit": return 3;
        default: return null;
        }
    }

    static Object fill(Object bean, String version) throws Exception {
        int n = 0;
        for (PropertyDescriptor p : Introspector.getBeanInfo(bean.getClass(), Object.class)
                                        .getPropertyDescriptors()) {
            Object value = p.getName().equals("_VERSION") ? version
                                                          : valueFor(p.getPropertyType(), n++);
            if (rangedValueFor(p.getName()) != null)
                value = rangedValueFor(p.getName());
            p.getWriteMethod().invoke(bean, value);
        }
        return bean;
    }

    public static void main(String[] args) throws Exception {
        Path dir = Paths.get(args[0]);
        Files.createDirectories(dir);
        Files.write(dir.resolve("EditParamAll.xml"), encode(fill(new XmlEdit(), "1.14")));
        Files.write(dir.resolve("PrintParamAll.xml"), encode(fill(new XmlPrint(), "1.16")));
    }
}
