// Writes the Java reference vectors of the text module (message, decimal and date formats and
// the java.util.Properties codec) into the folder given as the only argument:
//
//     java -Djava.locale.providers=COMPAT scripts/java/MakeTextVectors.java tests/fixtures/java
//
// The pre-CLDR locale data (COMPAT) is what the stored logs and lists were written with. The
// vectors are committed; neither the product nor its tests run Java.
import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.text.DateFormat;
import java.text.DecimalFormat;
import java.text.MessageFormat;
import java.text.NumberFormat;
import java.text.SimpleDateFormat;
import java.util.ArrayList;
import java.util.Collections;
import java.util.Date;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.Properties;
import java.util.Set;
import java.util.TimeZone;
import java.util.TreeMap;

public class MakeTextVectors {
    // The tests run with TZ=UTC.
    static final long[] INSTANTS = {
        1685628307123L, // 2023-06-01 14:05:07.123, a Thursday afternoon
        1138007107004L, // 2006-01-23 09:05:07.004, a morning
        1706745599999L, // 2024-01-31 23:59:59.999
        1609372800000L, // 2020-12-31 00:00:00.000, midnight; week 1 of the next week year
        915192000000L,  // 1999-01-01 12:00:00.000, noon
        1104537600000L, // 2005-01-01 00:00:00.000, a Saturday, still week 1 in the US
    };
    static final Locale[] LOCALES = {Locale.US, Locale.JAPAN};

    public static void main(String[] args) throws IOException {
        if (args.length != 1) {
            System.err.println("usage: java -Djava.locale.providers=COMPAT MakeTextVectors.java <dir>");
            System.exit(2);
        }
        if (!"COMPAT".equals(System.getProperty("java.locale.providers"))) {
            System.err.println("run with -Djava.locale.providers=COMPAT");
            System.exit(2);
        }
        TimeZone.setDefault(TimeZone.getTimeZone("UTC"));
        Path dir = Path.of(args[0]);
        Files.createDirectories(dir);
        writeLines(dir.resolve("decimal_format.txt"), decimalVectors());
        writeLines(dir.resolve("message_format.txt"), messageVectors());
        writeLines(dir.resolve("date_format.txt"), dateVectors());
        writeLines(dir.resolve("math_round.txt"), roundVectors());
        propertiesVectors(dir);
    }

    static void writeLines(Path file, List<String> lines) throws IOException {
        StringBuilder text = new StringBuilder();
        for (String line : lines) {
            text.append(line).append('\n');
        }
        Files.write(file, text.toString().getBytes(StandardCharsets.UTF_8));
    }

    // ---- DecimalFormat: locale, format, kind (d double / l long), value, Java's text.
    // format: "p:<pattern>", "number[:min:max[:nogroup]]", "integer", "percent", "currency".
    // Java's direct format(double)/format(long) calls; a pattern Java rejects gives
    // "!IllegalArgumentException".
    static List<String> decimalVectors() {
        List<String> out = new ArrayList<>();
        out.add("# locale\tformat\tkind\tvalue\texpected (java " + System.getProperty("java.version") + ", COMPAT)");
        String[][] patterns = {
            {"0.0", "0.35", "0.25", "0.15", "0.45", "1.05", "-0.0", "-0.04", "0.05", "2.675", "0.95", "1e22"},
            {"0", "0.5", "1.5", "2.5", "-2.5", "-0.5", "1e22", "9.223372036854776E18"},
            {"0.00", "1.005", "2.675", "0.125", "0.375", "1.115", "8.345", "-1.005"},
            {"##00", "-1", "3", "123", "0", "5.5", "4.5", "l:-1", "l:3", "l:123"},
            {"#,##0.###", "1234567.8915", "0.0005", "0.0015", "1.2345678901234567E19", "-1234.5", "1e22"},
            {"0.###E0", "12345", "1.2345E-4", "1.2345E-10", "0.00015"},
            {"##0.##E0", "12345", "1.2345E-4", "100000", "0", "123456789", "1.5E-4"},
            {"00.###E0", "12345", "0.00012345"},
            {"00.00%", "0.12345", "0.123455", "0.5"},
            {"#;(#)", "-5", "5"},
            {"'#'#", "5"},
            {"0.00000000000000000000", "0.1", "0.3333333333333333", "1.0E-15"},
            {"#", "0", "0.5", "1.5", "l:0"},
            {"#,##0.00;-#,##0.00", "-1234.565", "1234.565"},
            {"#,##0", "l:9007199254740993", "l:-9223372036854775808", "9007199254740993"},
            {"000000", "l:42", "42.5"},
            {"0.0", "l:7"},
            {"0.0###", "5.0E-5", "-5.0E-5", "7.0E-5", "1.5E-4"},
            {"0E0", "25.0", "35.0", "l:25"},
            {"#0#", "1"},
            {"0.0.0", "1"},
            {"#,##0.0#0", "1"},
        };
        for (String[] row : patterns) {
            for (int i = 1; i < row.length; ++i) {
                decimalCase(out, Locale.US, "p:" + row[0], row[i]);
            }
        }
        decimalCase(out, Locale.JAPAN, "p:#,##0.0", "1234.45");
        // Doubles above 2^63 start from the digits of this runtime's Double.toString, which are
        // not always the shortest ones (1.0E23 is "9.999999999999999E22").
        for (String value : new String[] {"1e23", "2e23", "5e22", "8.41e21", "1.2345678901234568E20", "1e17", "9.3e18", "1.5e300", "-4.35e24"}) {
            decimalCase(out, Locale.US, "p:#", value);
            decimalCase(out, Locale.US, "p:#,##0.00", value);
        }
        java.util.Random random = new java.util.Random(19);
        for (int i = 0; i < 300; ++i) {
            // Whole doubles from 2^53 to 2^1023: every binary exponent above the long range.
            int exponent = 53 + random.nextInt(971);
            double v = Math.scalb(1.0 + random.nextDouble(), exponent);
            if (i % 5 == 0) {
                v = Math.scalb(1.0, exponent); // powers of two have a narrower gap below
            }
            decimalCase(out, Locale.US, "p:0.0000000000000000000E0", Double.toString(v));
            if (i % 10 == 0) {
                decimalCase(out, Locale.US, "p:#", Double.toString(v));
            }
        }
        for (String value : new String[] {"9.999999999999999E22", "1.9999999999999998E23", "4.9999999999999996E22"}) {
            decimalCase(out, Locale.US, "p:0.0000000000000000E0", value);
            decimalCase(out, Locale.US, "p:0.00000000000000E0", value);
        }
        // Uneven grouping: Java groups by the last group only.
        for (String pattern : new String[] {"#,##,###", "#,##,##0.00", "#,###,##", "#,#,###,####"}) {
            decimalCase(out, Locale.US, "p:" + pattern, "l:123456789");
            decimalCase(out, Locale.US, "p:" + pattern, "1234567.5");
        }
        // A currency pattern keeps its own decimals, whatever the currency's usual ones.
        for (Locale locale : LOCALES) {
            for (String pattern : new String[] {"\u00a4#,##0.00", "\u00a4#,##0", "#,##0.0 \u00a4"}) {
                decimalCase(out, locale, "p:" + pattern, "12.5");
                decimalCase(out, locale, "p:" + pattern, "1234.125");
            }
        }
        for (Locale locale : LOCALES) {
            for (String value : new String[] {"l:12345", "1234.5678", "0.0005", "0.0015", "-1234.5", "1e-7", "1e22", "1.5e300"}) {
                decimalCase(out, locale, "number", value);
            }
            decimalCase(out, locale, "number:2:2", "1.005");
            decimalCase(out, locale, "number:2:2", "1.015");
            decimalCase(out, locale, "number:2:2", "l:2");
            decimalCase(out, locale, "number:0:1", "0.35");
            decimalCase(out, locale, "number:0:1", "0.05");
            decimalCase(out, locale, "number:0:0", "1234.5");
            decimalCase(out, locale, "number:1:3:nogroup", "1234567.5");
            for (String value : new String[] {"2.5", "3.5", "l:1234567", "-0.5", "0.49999999999999994"}) {
                decimalCase(out, locale, "integer", value);
            }
            for (String value : new String[] {"0.256", "0.125", "0.135", "0.015", "l:3"}) {
                decimalCase(out, locale, "percent", value);
            }
            decimalCase(out, locale, "currency", "1234.5");
            decimalCase(out, locale, "currency", "0.125");
        }
        return out;
    }

    static void decimalCase(List<String> out, Locale locale, String format, String value) {
        NumberFormat nf;
        if (format.startsWith("p:")) {
            try {
                nf = new DecimalFormat(format.substring(2), java.text.DecimalFormatSymbols.getInstance(locale));
            } catch (IllegalArgumentException e) {
                out.add(locale + "\t" + format + "\td\t" + value + "\t!IllegalArgumentException");
                return;
            }
        } else if (format.equals("integer")) {
            nf = NumberFormat.getIntegerInstance(locale);
        } else if (format.equals("percent")) {
            nf = NumberFormat.getPercentInstance(locale);
        } else if (format.equals("currency")) {
            nf = NumberFormat.getCurrencyInstance(locale);
        } else {
            nf = NumberFormat.getInstance(locale);
            String[] parts = format.split(":");
            if (parts.length >= 3) {
                nf.setMinimumFractionDigits(Integer.parseInt(parts[1]));
                nf.setMaximumFractionDigits(Integer.parseInt(parts[2]));
            }
            if (parts.length >= 4) {
                nf.setGroupingUsed(false);
            }
        }
        String kind;
        String text;
        String result;
        if (value.startsWith("l:")) {
            long v = Long.parseLong(value.substring(2));
            kind = "l";
            text = Long.toString(v);
            result = nf.format(v);
        } else {
            double v = Double.parseDouble(value);
            kind = "d";
            text = Double.toString(v);
            result = nf.format(v);
        }
        out.add(locale + "\t" + format + "\t" + kind + "\t" + text + "\t" + result);
    }

    // ---- MessageFormat: locale, pattern, arguments, Java's text or "!IllegalArgumentException".
    // Arguments are separated by " ; ": i:<long> d:<double> f:<float> s:<text> b:<boolean>
    // t:<epoch ms, a Date> n (null).
    static List<String> messageVectors() {
        List<String> out = new ArrayList<>();
        out.add("# locale\tpattern\targuments\texpected");
        String[][] cases = {
            {"{0,number,##00}", "i:-1"},
            {"{0,number,##00}", "i:3"},
            {"{0,number,##00}", "i:123"},
            {"TileInfo_{0,number,##00}_{1,number,##00}.xml", "i:3 ; i:12"},
            {"TileInfo_{0,number,##00}_{1,number,##00}.xml", "i:1 ; i:100"},
            {"{0}", "i:12345"},
            {"{0}", "d:1234.5678"},
            {"{0}", "d:0.0005"},
            {"{0}", "i:-9876543210"},
            {"{0}", "f:0.1"},
            {"{0}", "s:text"},
            {"{0}", "b:true"},
            {"{0}", "n"},
            {"{0}", "t:1685628307123"},
            {"{0}", "t:1138007107004"},
            {"'{0}' is {0}", "i:7"},
            {"it''s {0}", "s:x"},
            {"it's {0}", "s:x"},
            {"'' {0} ''", "s:x"},
            {"{0} '{1}' ''{1}''", "s:a ; s:b"},
            {"a}b {0}", "s:x"},
            {"{0,choice,0#no files|1#one file|1<{0,number,integer} files}", "i:0"},
            {"{0,choice,0#no files|1#one file|1<{0,number,integer} files}", "i:1"},
            {"{0,choice,0#no files|1#one file|1<{0,number,integer} files}", "i:2"},
            {"{0,choice,0#no files|1#one file|1<{0,number,integer} files}", "i:1234"},
            {"{0,choice,0#no files|1#one file|1<{0,number,integer} files}", "i:-1"},
            {"{0,choice,0#no files|1#one file|1<{0,number,integer} files}", "d:1.5"},
            {"{0,choice,0#none|1#'{1}'|2#{1}}", "i:1 ; s:x"},
            {"{0,choice,0#none|1#'{1}'|2#{1}}", "i:2 ; s:x"},
            {"{0,choice,0#a|1#b'|'c}", "i:1"},
            {"{0,choice,0#zero|1\u2264one|\u221E#infinite}", "d:1"},
            {"{0,choice,0#zero|1\u2264one|\u221E#infinite}", "d:Infinity"},
            {"{0,choice,1#one|0#zero}", "i:0"},
            {"{0,choice,0#zero}", "s:x"},
            {"{0} and {1}", "s:x"},
            {"{1}", ""},
            {"{2}{1}{0}", "s:a ; s:b ; s:c"},
            {"{0}{0}", "s:a"},
            {"{0,number,integer}", "d:2.5"},
            {"{0,number,integer}", "d:3.5"},
            {"{0,number,integer}", "i:1234567"},
            {"{0,NUMBER,Integer}", "d:2.5"},
            {"{0, number}", "d:1234.5675"},
            {"{0,number}", "d:0.35"},
            {"{0,number,percent}", "d:0.256"},
            {"{0,number,#,##0.0#}", "d:1234.565"},
            {"{0,number, ##00}", "i:5"},
            {"{0,number,0.0}", "d:0.35"},
            {"{0,number,0.0}", "f:0.35"},
            {"{0,number}", "s:text"},
            {"{0,number,integer}", "b:true"},
            {"{0,number}", "n"},
            {"{0,date}", "t:1685628307123"},
            {"{0,date,short}", "t:1685628307123"},
            {"{0,date,medium}", "t:1685628307123"},
            {"{0,date,long}", "t:1685628307123"},
            {"{0,date,full}", "t:1685628307123"},
            {"{0,time}", "t:1685628307123"},
            {"{0,time,short}", "t:1685628307123"},
            {"{0,time,medium}", "t:1138007107004"},
            {"{0,date,yyyy-MM-dd HH:mm:ss.SSS}", "t:1685628307123"},
            {"{0,time,'at' HH 'o''clock'}", "t:1685628307123"},
            {"{0,date,'{'yyyy'}'}", "t:1685628307123"},
            {"{0,date,short}", "i:1685628307123"},
            {"{0,date}", "s:text"},
            {"{0", "s:x"},
            {"{0,foo}", "s:x"},
            {"{x}", "s:x"},
            {"{ 0}", "s:x"},
            {"{-1}", "s:x"},
            {"{0,number,#0#.0.0}", "i:1"},
            {"{0,date,yyyy-bb}", "t:0"},
            {"{0,}", "i:1234"},
            {"{0}", "d:1e23"},
            {"{0,number,#}", "d:2e23"},
            {"{0,number,#,##,###}", "i:123456789"},
        };
        for (Locale locale : LOCALES) {
            for (String[] c : cases) {
                String result;
                try {
                    result = new MessageFormat(c[0], locale).format(parseArguments(c[1]));
                } catch (IllegalArgumentException e) {
                    result = "!IllegalArgumentException";
                }
                out.add(locale + "\t" + c[0] + "\t" + c[1] + "\t" + result);
            }
        }
        return out;
    }

    static Object[] parseArguments(String text) {
        if (text.isEmpty()) {
            return new Object[0];
        }
        String[] parts = text.split(" ; ");
        Object[] args = new Object[parts.length];
        for (int i = 0; i < parts.length; ++i) {
            String p = parts[i];
            String v = p.length() > 2 ? p.substring(2) : "";
            switch (p.charAt(0)) {
            case 'i': args[i] = Long.parseLong(v); break;
            case 'd': args[i] = Double.parseDouble(v); break;
            case 'f': args[i] = Float.parseFloat(v); break;
            case 's': args[i] = v; break;
            case 'b': args[i] = Boolean.parseBoolean(v); break;
            case 't': args[i] = new Date(Long.parseLong(v)); break;
            case 'n': args[i] = null; break;
            default: throw new IllegalStateException(p);
            }
        }
        return args;
    }

    // ---- Math.round: kind (d double / f float), value, Java's result. Halves, the neighbours of
    // halves, and whole numbers where adding 0.5 would itself round.
    static List<String> roundVectors() {
        List<String> out = new ArrayList<>();
        out.add("# kind\tvalue\texpected");
        double[] doubles = {0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 0.49999999999999994, -0.49999999999999994,
            0.5000000000000001, 4503599627370497.0, -4503599627370497.0, 4503599627370496.5,
            9007199254740991.0, 1.0E19, -1.0E19, 9.223372036854776E18, Double.NaN,
            Double.POSITIVE_INFINITY, Double.NEGATIVE_INFINITY, Double.MIN_VALUE, -Double.MIN_VALUE, -0.0};
        for (double d : doubles) {
            out.add("d\t" + d + "\t" + Math.round(d));
        }
        float[] floats = {0.5f, -0.5f, 2.5f, -2.5f, 0.49999997f, -0.49999997f, 8388609.0f, -8388609.0f,
            8388608.5f, 16777215.0f, 3.0E9f, -3.0E9f, Float.NaN, Float.MIN_VALUE};
        for (float f : floats) {
            out.add("f\t" + f + "\t" + Math.round(f));
        }
        java.util.Random random = new java.util.Random(12);
        for (int i = 0; i < 40; ++i) {
            // The doubles next to a half, on both sides, across the magnitudes.
            double half = Math.scalb(random.nextInt(1 << 20) + 0.5, random.nextInt(33) - 20);
            double d = random.nextBoolean() ? Math.nextUp(half) : Math.nextDown(half);
            if (random.nextBoolean()) {
                d = -d;
            }
            out.add("d\t" + d + "\t" + Math.round(d));
            float f = (float) d;
            out.add("f\t" + f + "\t" + Math.round(f));
        }
        return out;
    }

    // ---- Dates: locale, kind, pattern, epoch ms, Java's text. Kinds: "date:<style>",
    // "time:<style>", "datetime:<date style>:<time style>" (pattern is Java's toPattern()),
    // "log" (short date-time pattern + ":ss.SSS"), "pattern".
    static List<String> dateVectors() {
        List<String> out = new ArrayList<>();
        out.add("# locale\tkind\tpattern\tepoch ms\texpected");
        String[] patterns = {
            "yyyy-MM-dd HH:mm:ss.SSS", "y yy yyy yyyy yyyyy", "M MM MMM MMMM", "L LL LLL LLLL",
            "d dd D DDD F E EEEE", "H HH k kk K KK h hh a", "S SS SSS SSSS", "w ww W Y YY YYYY",
            "G GGGG", "z zzzz Z X XX XXX", "u uu", "'o''clock' '' h", "EEE, MMM d, ''yy",
            "yyyyMMdd_HHmmss_SSS",
        };
        for (Locale locale : LOCALES) {
            for (int style = 0; style <= 3; ++style) {
                dateCase(out, locale, "date:" + style, (SimpleDateFormat) DateFormat.getDateInstance(style, locale));
                dateCase(out, locale, "time:" + style, (SimpleDateFormat) DateFormat.getTimeInstance(style, locale));
            }
            dateCase(out, locale, "datetime:3:3", (SimpleDateFormat) DateFormat.getDateTimeInstance(3, 3, locale));
            dateCase(out, locale, "datetime:3:2", (SimpleDateFormat) DateFormat.getDateTimeInstance(3, 2, locale));
            String log = ((SimpleDateFormat) DateFormat.getDateTimeInstance(3, 3, locale)).toPattern() + ":ss.SSS";
            dateCase(out, locale, "log", new SimpleDateFormat(log, locale));
            for (String pattern : patterns) {
                dateCase(out, locale, "pattern", new SimpleDateFormat(pattern, locale));
            }
        }
        return out;
    }

    static void dateCase(List<String> out, Locale locale, String kind, SimpleDateFormat format) {
        for (long instant : INSTANTS) {
            out.add(locale + "\t" + kind + "\t" + format.toPattern() + "\t" + instant + "\t"
                    + format.format(new Date(instant)));
        }
    }

    // ---- Properties.
    // A readable dump of a table: one "key<TAB>value" line per entry (sorted), every character
    // outside 0x20..0x7E and every backslash written as \\uXXXX. A first line "#<text>" is the
    // header given to store().
    static String dump(String text) {
        StringBuilder out = new StringBuilder();
        for (char c : text.toCharArray()) {
            if (c < 0x20 || c > 0x7E || c == '\\') {
                out.append(String.format("\\u%04X", (int) c));
            } else {
                out.append(c);
            }
        }
        return out.toString();
    }

    static List<String> dumpTable(String header, Map<?, ?> table) {
        List<String> lines = new ArrayList<>();
        if (header != null) {
            lines.add("#" + dump(header));
        }
        for (Map.Entry<?, ?> e : new TreeMap<>(table).entrySet()) {
            lines.add(dump((String) e.getKey()) + "\t" + dump((String) e.getValue()));
        }
        return lines;
    }

    // Properties whose store() writes the keys in ascending order, as the settings files do.
    static class SortedProperties extends Properties {
        @Override
        public Set<Map.Entry<Object, Object>> entrySet() {
            TreeMap<Object, Object> sorted = new TreeMap<>();
            for (Map.Entry<Object, Object> e : super.entrySet()) {
                sorted.put(e.getKey(), e.getValue());
            }
            return Collections.synchronizedSet(new java.util.LinkedHashSet<>(sorted.entrySet()));
        }
    }

    // store() without its date line and with CR LF line ends, as on the original platform.
    static byte[] store(Properties table, String header) throws IOException {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        table.store(bytes, header);
        String text = new String(bytes.toByteArray(), StandardCharsets.ISO_8859_1);
        String[] lines = text.split("\n", -1);
        StringBuilder out = new StringBuilder();
        int dateLine = header == null ? 0 : countCommentLines(lines);
        for (int i = 0; i < lines.length - 1; ++i) {
            if (i == dateLine) {
                continue;
            }
            out.append(lines[i]).append("\r\n");
        }
        return out.toString().getBytes(StandardCharsets.ISO_8859_1);
    }

    static int countCommentLines(String[] lines) {
        int i = 0;
        while (lines[i].startsWith("#") || lines[i].startsWith("!")) {
            ++i;
        }
        return i - 1;  // the last comment line is the date
    }

    static void propertiesVectors(Path dir) throws IOException {
        SortedProperties main = new SortedProperties();
        main.setProperty("Width", "800");
        main.setProperty("_VERSION", "1.01");
        main.setProperty("Height", "600");
        main.setProperty("enable", "true");
        main.setProperty("Title", "\u3042\u3044 caf\u00e9");
        main.setProperty("JobRoot", "C:\\Jobs");
        main.setProperty("Lead", "  two leading blanks, inner  blanks kept ");
        main.setProperty("key with blanks", "v");
        main.setProperty(" leading", "x");
        main.setProperty("a=b:c", "d=e:f");
        main.setProperty("#hash", "!bang");
        main.setProperty("!bang", "#hash");
        main.setProperty("Controls", "tab\tlf\ncr\rff\fvt\u000bnul\u0000del\u007f");
        main.setProperty("Empty", "");
        main.setProperty("Surrogates", "\ud83d\ude00");
        main.setProperty("Zebra", "z");
        main.setProperty("apple", "a");
        main.setProperty("10", "ten");
        main.setProperty("9", "nine");
        String mainHeader = "Main window setting";
        writeLines(dir.resolve("properties_store_table.txt"), dumpTable(mainHeader, main));
        Files.write(dir.resolve("properties_store.txt"), store(main, mainHeader));

        SortedProperties small = new SortedProperties();
        small.setProperty("k", "v");
        String header = "first\nsecond\r\n#third\r!fourth\n\u3042 caf\u00e9\n";
        writeLines(dir.resolve("properties_header_table.txt"), dumpTable(header, small));
        Files.write(dir.resolve("properties_header.txt"), store(small, header));

        // Reading: the forms a hand-edited or foreign file may hold.
        String input = String.join("",
            "# comment line\r\n",
            "! bang comment\n",
            "   # indented comment\\\n",
            "plain=value\r\n",
            "  leading.blanks = around separator  \n",
            "colon:value\n",
            "blank separated value\n",
            "blanks then equals   =   x\n",
            "blanks then colon : y\n",
            "double==equals\n",
            "nosep\n",
            "\n",
            "   \t\f\n",
            "continued = first \\\n",
            "     second \\\r\n",
            "\tthird\n",
            "crlf.continued = a\\\r\n",
            "   b\r\n",
            "cr.only = one\\\r   two\r",
            "even.backslashes = ends with two\\\\\n",
            "next.line = stays separate\n",
            "escapes = \\t\\n\\r\\f\\u3042\\u00E9\\q\\\\\\=\\:\\ \n",
            "es\\ caped\\=key\\:x = v\n",
            "latin1 = caf\u00e9\n",
            "dup = first\n",
            "dup = second\n",
            "empty.value =\n",
            "hash.value = # not a comment\n",
            "continued.hash = a\\\n",
            "  # still value\n",
            "lone\\\n",
            "\\\n",
            "# joined to the line above\n",
            "separate = 1\n",
            "\\\n",
            "# a comment after a line of one backslash\n",
            "last = no newline\\");
        byte[] inputBytes = input.getBytes(StandardCharsets.ISO_8859_1);
        Files.write(dir.resolve("properties_load_input.txt"), inputBytes);
        Properties loaded = new Properties();
        loaded.load(new ByteArrayInputStream(inputBytes));
        writeLines(dir.resolve("properties_load_result.txt"), dumpTable(null, loaded));
    }
}
