// Reads every adjustment preset file that Kelp wrote into the folder given as the first argument
// (tests/fixtures/printsettings/*.properties) with java.util.Properties, and writes what Java
// read into the folder given as the second argument, one "<file>.tsv" per file: a line
// "key<TAB>value" per entry, keys in ascending order.
//
//     java scripts/java/ReadPresetFixtures.java tests/fixtures/printsettings tests/fixtures/java/presets
//
// The tests compare these readings with the preset's own table. Neither the product nor its
// tests run Java.
import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.Properties;
import java.util.TreeMap;
import java.util.stream.Stream;

public class ReadPresetFixtures {
    public static void main(String[] args) throws IOException {
        Path in = Path.of(args[0]);
        Path out = Path.of(args[1]);
        Files.createDirectories(out);
        List<Path> files = new ArrayList<>();
        try (Stream<Path> listing = Files.list(in)) {
            listing.filter(p -> p.getFileName().toString().endsWith(".properties"))
                   .forEach(files::add);
        }
        for (Path file : files) {
            Properties properties = new Properties();
            try (InputStream stream = Files.newInputStream(file)) {
                properties.load(stream);
            }
            Map<String, String> sorted = new TreeMap<>();
            for (String key : properties.stringPropertyNames())
                sorted.put(key, properties.getProperty(key));
            StringBuilder text = new StringBuilder();
            text.append("# ").append(file.getFileName()).append(" as java.util.Properties reads it\n");
            for (Map.Entry<String, String> entry : sorted.entrySet())
                text.append(entry.getKey()).append('\t').append(entry.getValue()).append('\n');
            String name = file.getFileName().toString().replace(".properties", ".tsv");
            Files.writeString(out.resolve(name), text.toString(), StandardCharsets.UTF_8);
        }
    }
}
