// Writes the spool information documents of tests/fixtures/jobmodel with java.beans.XMLEncoder.
// Run: javac -d /tmp/sp scripts/java/spool/rip/properties/*.java scripts/java/MakeSpoolFixtures.java
//      java -Djava.awt.headless=true -cp /tmp/sp MakeSpoolFixtures tests/fixtures/jobmodel
// "SpoolInfo.xml" holds every property but the two sizes; "SpoolInfoSizes.xml" holds the sizes
// as Java writes java.awt.Dimension (field statements), for the codec's size form.
import rip.properties.XmlSpool;

import java.awt.Dimension;
import java.beans.XMLEncoder;
import java.io.*;
import java.nio.file.*;
import java.util.Date;

public class MakeSpoolFixtures {
    static byte[] encode(Object o) {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        try (XMLEncoder enc = new XMLEncoder(out)) {
            enc.setExceptionListener(e -> { throw new RuntimeException(e); });
            enc.writeObject(o);
        }
        return out.toByteArray();
    }

    public static void main(String[] args) throws Exception {
        Path dir = Paths.get(args[0]);
        Files.createDirectories(dir);

        XmlSpool s = new XmlSpool();
        s.set_VERSION("1.05");
        s.setFormat("PDF");
        s.setTitle("Poster A0 \u65e5\u672c");
        s.setDscTitle("poster.ps");
        s.setDscCreater("Creator <7> & \"q\"");
        s.setBmfFileBaseName("page");
        s.setPreviewFileBaseName("Preview");
        s.setThumbnailFileBaseName("Thumbnail");
        s.setPreSeparationFileBaseName("PreSep");
        s.setJobMemo("memo");
        s.setClientType(3);
        s.setOsxAppType(1);
        s.setSpooled(1);
        s.setSpoolFileSize(2147483647);
        s.setPages(12);
        s.setDate(new Date(1700000000123L));
        s.setScanDpi(720.0);
        s.setFeedDpi(360.5);
        s.setRgbVector(true);
        s.setRgbRaster(false);
        s.setCmykVector(true);
        s.setCmykRaster(false);
        s.setGrayVector(false);
        s.setGrayRaster(true);
        s.setTimeAnalyze(1234L);
        s.setTimePreRIP(5000000000L);
        s.setTimeJpeg(0L);
        Files.write(dir.resolve("SpoolInfo.xml"), encode(s));

        XmlSpool sized = new XmlSpool();
        sized.set_VERSION("1.05");
        sized.setPaperSize(new Dimension(8419, 11906));
        sized.setPreviewSize(new Dimension(720, 360));
        Files.write(dir.resolve("SpoolInfoSizes.xml"), encode(sized));
    }
}
