package com.norvak.kov.bench;

import com.norvak.kov.sdk.KOVFilterCriteria;
import com.norvak.kov.sdk.KOVFilterCriteriaList;
import com.norvak.kov.sdk.KOVProperty;
import com.norvak.kov.sdk.KOVResource;
import com.norvak.kov.sdk.KOVResourceKey;
import com.norvak.kov.sdk.KOVResourceKeyList;
import com.norvak.kov.sdk.KOVResourceList;
import java.beans.XMLDecoder;
import java.beans.XMLEncoder;
import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.lang.management.ManagementFactory;
import java.lang.management.ThreadMXBean;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.time.OffsetDateTime;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;

/**
 * Times the JDK's XMLEncoder and XMLDecoder on resource lists, reporting like
 * Google Benchmark (time and CPU time per iteration, bytes and items per
 * second, both rates over CPU time) so that the figures compare with the
 * native benchmarks run on the same machine.
 *
 * <p>Each benchmark is warmed up by calls until its figure settles: batches of
 * five samples are run until two successive batch medians agree within
 * {@value #SETTLED} (and at least {@value #MIN_WARMUP_CALLS} calls were made),
 * since the JIT compiles the encoder and decoder after a number of calls, not
 * after a time; a call of the 10,000-resource decoder takes half as long again
 * in its first few calls as once compiled.
 *
 * <pre>
 * --sizes=100,1000,10000   resources per list (key, four states, one
 *                          operational state and ten properties each)
 * --sample-time=SECONDS    least time of one sample: a run of calls whose CPU
 *                          time per call is one figure (default 0.2)
 * --samples=COUNT          samples measured after the warm-up, their median
 *                          reported (default 5)
 * --document=FILE          also time XMLDecoder on this document, e.g. one the
 *                          native encoder wrote (repeatable)
 * --json=FILE              also write the results in Google Benchmark's JSON form
 * --write-documents=DIR    only write XMLEncoder's document of every size, as
 *                          DIR/jdk-resources-SIZE.xml, e.g. for the native decoder
 * </pre>
 */
public final class JavaXMLBench {
    private static final ThreadMXBean THREADS = ManagementFactory.getThreadMXBean();

    // Keeps each result reachable, so that no run can be optimised away.
    private static volatile Object sink;

    // Two successive warm-up batches whose medians differ by at most this part settle a benchmark.
    private static final double SETTLED = 0.03;
    private static final int MIN_WARMUP_CALLS = 10;
    private static final int BATCH_SAMPLES = 5;
    // A benchmark that has not settled after this many batches is measured anyway, and said so.
    private static final int MAX_WARMUP_BATCHES = 12;

    private final List<Result> results = new ArrayList<>();
    private double sampleSeconds = 0.2;
    private int samples = 5;

    private JavaXMLBench() {
    }

    public static void main(String[] args) throws Exception {
        JavaXMLBench bench = new JavaXMLBench();
        List<Integer> sizes = List.of(100, 1_000, 10_000);
        List<Path> documents = new ArrayList<>();
        Path json = null;
        Path documentFolder = null;
        for (String arg : args) {
            if (arg.startsWith("--sizes=")) {
                sizes = new ArrayList<>();
                for (String size : arg.substring("--sizes=".length()).split(",")) {
                    sizes.add(Integer.parseInt(size.trim()));
                }
            } else if (arg.startsWith("--sample-time=")) {
                bench.sampleSeconds = Double.parseDouble(arg.substring("--sample-time=".length()));
            } else if (arg.startsWith("--samples=")) {
                bench.samples = Integer.parseInt(arg.substring("--samples=".length()));
            } else if (arg.startsWith("--document=")) {
                documents.add(Path.of(arg.substring("--document=".length())));
            } else if (arg.startsWith("--json=")) {
                json = Path.of(arg.substring("--json=".length()));
            } else if (arg.startsWith("--write-documents=")) {
                documentFolder = Path.of(arg.substring("--write-documents=".length()));
            } else {
                System.err.println("unknown argument: " + arg);
                System.exit(2);
            }
        }
        if (documentFolder != null) {
            for (int size : sizes) {
                Files.write(documentFolder.resolve("jdk-resources-" + size + ".xml"), encode(resourceList(size)));
            }
            return;
        }
        bench.printHeader();
        for (int size : sizes) {
            KOVResourceList resources = resourceList(size);
            byte[] document = encode(resources);
            bench.run("BM_JavaXMLEncoder/" + size, size, document.length, () -> encode(resources));
            bench.run("BM_JavaXMLDecoder/" + size, size, document.length, () -> decode(document));
        }
        for (Map.Entry<String, Object> request : requests().entrySet()) {
            byte[] document = encode(request.getValue());
            int items = ((List<?>) request.getValue()).size();
            bench.run("BM_JavaXMLDecoder/request:" + request.getKey(), items, document.length,
                    () -> decode(document));
        }
        for (Path file : documents) {
            byte[] document = Files.readAllBytes(file);
            Object decoded = decode(document);
            int items = decoded instanceof List ? ((List<?>) decoded).size() : 1;
            bench.run("BM_JavaXMLDecoder/file:" + file.getFileName(), items, document.length,
                    () -> decode(document));
        }
        if (json != null) {
            Files.writeString(json, bench.json(), StandardCharsets.UTF_8);
        }
    }

    /** The benchmark's resource list: every resource alike but for its name and property values. */
    static KOVResourceList resourceList(int size) {
        KOVResourceList list = new KOVResourceList();
        for (int i = 0; i < size; i++) {
            KOVResource resource = new KOVResource();
            resource.setDomainName("bench-domain");
            resource.setNodeName("bench-node");
            resource.setResourceName("resource-" + i);
            resource.setResourceClass("Bench.Resource");
            resource.setObservedState("Online");
            resource.setDesiredDefaultState("Online");
            resource.setDesiredState("Online");
            resource.setCompoundState("Ok");
            resource.setOperationalState(new String[] {"Ok"});
            for (int p = 0; p < 10; p++) {
                KOVProperty property = new KOVProperty();
                property.setName("property-" + p);
                property.setValue("value-" + i + "-" + p);
                resource.getProperties().add(property);
            }
            list.add(resource);
        }
        return list;
    }

    /** The small request documents, as the native benchmark builds them. */
    static Map<String, Object> requests() {
        Map<String, Object> requests = new LinkedHashMap<>();
        requests.put("one-key", keys(1));
        requests.put("ten-keys", keys(10));
        KOVFilterCriteriaList filter = new KOVFilterCriteriaList();
        filter.add(criterion("filterResourceName", "resource-*"));
        filter.add(criterion("filterResourceClass", "Bench.Resource"));
        filter.add(criterion("filterResourceNode", "bench-node"));
        requests.put("three-criteria", filter);
        return requests;
    }

    private static KOVResourceKeyList keys(int count) {
        KOVResourceKeyList keys = new KOVResourceKeyList();
        for (int i = 0; i < count; i++) {
            KOVResourceKey key = new KOVResourceKey();
            key.setDomainName("bench-domain");
            key.setNodeName("bench-node");
            key.setResourceName("resource-" + i);
            key.setResourceClass("Bench.Resource");
            keys.add(key);
        }
        return keys;
    }

    private static KOVFilterCriteria criterion(String name, String value) {
        KOVFilterCriteria criterion = new KOVFilterCriteria();
        criterion.setName(name);
        criterion.setOperation("=");
        criterion.setValues(new String[] {value});
        return criterion;
    }

    static byte[] encode(Object root) {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        try (XMLEncoder encoder = new XMLEncoder(out)) {
            encoder.setExceptionListener(JavaXMLBench::fail);
            encoder.writeObject(root);
        }
        return out.toByteArray();
    }

    static Object decode(byte[] document) {
        try (XMLDecoder decoder = new XMLDecoder(new ByteArrayInputStream(document), null,
                JavaXMLBench::fail)) {
            return decoder.readObject();
        }
    }

    private static void fail(Exception e) {
        throw new IllegalStateException("the JDK reported: " + e, e);
    }

    private interface Body {
        Object run();
    }

    private static final class Result {
        String name;
        long iterations;
        long warmupCalls;
        // The CPU time per call of each warm-up batch, its median.
        List<Double> warmupMillis = new ArrayList<>();
        boolean settled;
        double realMillis;
        double cpuMillis;
        double bytesPerSecond;
        double itemsPerSecond;
    }

    // One sample: the time per call of a run of calls.
    private static final class Sample {
        double realMillis;
        double cpuMillis;
    }

    private void run(String name, int items, int bytes, Body body) {
        Result result = new Result();
        result.name = name;
        long calls = warmUp(body, result);
        System.gc();
        List<Sample> measured = new ArrayList<>();
        for (int i = 0; i < samples; i++) {
            measured.add(sample(body, calls));
        }
        result.iterations = calls * samples;
        result.cpuMillis = median(measured, true);
        result.realMillis = median(measured, false);
        result.bytesPerSecond = bytes * 1000.0 / result.cpuMillis;
        result.itemsPerSecond = items * 1000.0 / result.cpuMillis;
        results.add(result);
        printRow(result);
    }

    // Runs batches of samples until two successive medians agree; returns the
    // calls per sample that make a sample last the sample time.
    private long warmUp(Body body, Result result) {
        long calls = 1;
        double previous = Double.NaN;
        for (int batch = 0; batch < MAX_WARMUP_BATCHES; batch++) {
            List<Sample> run = new ArrayList<>();
            for (int i = 0; i < BATCH_SAMPLES; i++) {
                run.add(sample(body, calls));
            }
            result.warmupCalls += calls * BATCH_SAMPLES;
            double median = median(run, true);
            result.warmupMillis.add(median);
            if (result.warmupCalls >= MIN_WARMUP_CALLS && Math.abs(median - previous) <= SETTLED * previous) {
                result.settled = true;
                return calls;
            }
            previous = median;
            calls = Math.max(1, (long) Math.ceil(sampleSeconds * 1000.0 / median(run, false)));
        }
        return calls;
    }

    private static Sample sample(Body body, long calls) {
        long cpuStart = THREADS.getCurrentThreadCpuTime();
        long realStart = System.nanoTime();
        for (long i = 0; i < calls; i++) {
            sink = body.run();
        }
        Sample sample = new Sample();
        sample.realMillis = (System.nanoTime() - realStart) / 1e6 / calls;
        sample.cpuMillis = (THREADS.getCurrentThreadCpuTime() - cpuStart) / 1e6 / calls;
        return sample;
    }

    private static double median(List<Sample> samples, boolean cpu) {
        double[] values = new double[samples.size()];
        for (int i = 0; i < values.length; i++) {
            values[i] = cpu ? samples.get(i).cpuMillis : samples.get(i).realMillis;
        }
        Arrays.sort(values);
        int middle = values.length / 2;
        return values.length % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    }

    private static final String ROW = "%-40s %13s %15s %12s %s%n";

    private void printHeader() {
        System.out.println("Java " + System.getProperty("java.version") + " ("
                + System.getProperty("java.vm.name") + "), "
                + Runtime.getRuntime().availableProcessors() + " CPUs");
        String line = "-".repeat(110);
        System.out.println(line);
        System.out.printf(Locale.ROOT, ROW, "Benchmark", "Time", "CPU", "Iterations", "UserCounters...");
        System.out.println(line);
    }

    private static void printRow(Result r) {
        System.out.printf(Locale.ROOT, ROW, r.name,
                String.format(Locale.ROOT, "%.3f ms", r.realMillis),
                String.format(Locale.ROOT, "%.3f ms", r.cpuMillis),
                r.iterations,
                "bytes_per_second=" + human(r.bytesPerSecond, 1024, "i") + "/s items_per_second="
                        + human(r.itemsPerSecond, 1000, "") + "/s warmup_calls=" + r.warmupCalls
                        + (r.settled ? "" : " (not settled)"));
    }

    private static String human(double value, double unit, String suffix) {
        String[] prefixes = {"", "k", "M", "G", "T"};
        int p = 0;
        while (value >= unit && p < prefixes.length - 1) {
            value /= unit;
            p++;
        }
        String prefix = p == 0 ? "" : (suffix.isEmpty() ? prefixes[p] : prefixes[p].toUpperCase(Locale.ROOT) + suffix);
        return String.format(Locale.ROOT, "%.4g%s", value, prefix);
    }

    private String json() throws IOException {
        StringBuilder out = new StringBuilder();
        out.append("{\n  \"context\": {\n");
        out.append("    \"date\": ").append(quote(OffsetDateTime.now().toString())).append(",\n");
        out.append("    \"host_name\": ").append(quote(java.net.InetAddress.getLocalHost().getHostName())).append(",\n");
        out.append("    \"executable\": \"java com.norvak.kov.bench.JavaXMLBench\",\n");
        out.append("    \"num_cpus\": ").append(Runtime.getRuntime().availableProcessors()).append(",\n");
        out.append("    \"java_version\": ").append(quote(System.getProperty("java.version"))).append(",\n");
        out.append("    \"library_build_type\": \"release\"\n  },\n  \"benchmarks\": [\n");
        for (int i = 0; i < results.size(); i++) {
            Result r = results.get(i);
            out.append("    {\n");
            out.append("      \"name\": ").append(quote(r.name)).append(",\n");
            out.append("      \"run_name\": ").append(quote(r.name)).append(",\n");
            out.append("      \"run_type\": \"iteration\",\n");
            out.append("      \"repetitions\": ").append(samples).append(",\n      \"repetition_index\": 0,\n      \"threads\": 1,\n");
            out.append("      \"iterations\": ").append(r.iterations).append(",\n");
            out.append(String.format(Locale.ROOT, "      \"real_time\": %.6f,%n", r.realMillis));
            out.append(String.format(Locale.ROOT, "      \"cpu_time\": %.6f,%n", r.cpuMillis));
            out.append("      \"time_unit\": \"ms\",\n");
            out.append(String.format(Locale.ROOT, "      \"bytes_per_second\": %.6e,%n", r.bytesPerSecond));
            out.append(String.format(Locale.ROOT, "      \"items_per_second\": %.6e,%n", r.itemsPerSecond));
            out.append("      \"warmup_calls\": ").append(r.warmupCalls).append(",\n");
            out.append("      \"warmup_batch_cpu_times\": [");
            for (int b = 0; b < r.warmupMillis.size(); b++) {
                out.append(b == 0 ? "" : ", ").append(String.format(Locale.ROOT, "%.6f", r.warmupMillis.get(b)));
            }
            out.append("],\n");
            out.append("      \"settled\": ").append(r.settled).append("\n");
            out.append(i + 1 < results.size() ? "    },\n" : "    }\n");
        }
        return out.append("  ]\n}\n").toString();
    }

    private static String quote(String text) {
        return '"' + text.replace("\\", "\\\\").replace("\"", "\\\"") + '"';
    }
}
