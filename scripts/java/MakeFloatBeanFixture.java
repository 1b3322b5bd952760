// Writes tests/fixtures/beanxml/float_bean.xml (java.lang.Float properties) with XMLEncoder.
// Run: javac -d /tmp/bf scripts/java/beanxml/kelp/probe/FloatBean.java \
//          scripts/java/MakeFloatBeanFixture.java
//      java -cp /tmp/bf MakeFloatBeanFixture tests/fixtures/beanxml
import kelp.probe.FloatBean;

import java.beans.XMLEncoder;
import java.io.*;
import java.nio.file.*;

public class MakeFloatBeanFixture {
    public static void main(String[] args) throws Exception {
        FloatBean b = new FloatBean();
        b.setAngle(22.5f);
        b.setTiny(1.0E-4f);
        b.setBig(Float.MAX_VALUE);
        b.setTenth(0.1f);
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        try (XMLEncoder enc = new XMLEncoder(out)) {
            enc.setExceptionListener(e -> { throw new RuntimeException(e); });
            enc.writeObject(b);
        }
        Files.write(Paths.get(args[0], "float_bean.xml"), out.toByteArray());
    }
}
