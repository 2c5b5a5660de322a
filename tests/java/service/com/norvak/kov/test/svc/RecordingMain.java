package com.norvak.kov.test.svc;

import java.io.FileWriter;
import java.io.IOException;
import java.io.PrintWriter;
import java.lang.reflect.Field;

/**
 * A service main class for the service host's tests. It writes its arguments,
 * the system properties the host sets and PATH to the file named by
 * KOV_TEST_MAIN_REPORT, then does what KOV_TEST_MAIN_ACTION says: "run"
 * (the default) keeps running, "return" returns, "throw" throws, "exit:N"
 * calls System.exit(N), "halt:N" Runtime.halt(N), "crash" crashes the VM;
 * KOV_TEST_MAIN_DELAY_MS makes it wait that long first.
 */
public final class RecordingMain {
    private static final String[] PROPERTIES = {
        "java.class.path", "java.security.auth.login.config", "java.library.path",
        "pelkit.propertyFileDir", "pelkit.propertyFileName", "com.norvak.kov.adapter.configFile",
        "KOVDMNPROPERTIES", "com.norvak.kov.adapter.configSSL",
    };

    private RecordingMain() {
    }

    public static void main(String[] args) throws Exception {
        report(args);
        String action = System.getenv().getOrDefault("KOV_TEST_MAIN_ACTION", "run");
        Thread.sleep(Long.parseLong(System.getenv().getOrDefault("KOV_TEST_MAIN_DELAY_MS", "0")));
        if (action.equals("return")) {
            return;
        }
        if (action.equals("throw")) {
            throw new IllegalStateException("the adapter failed");
        }
        if (action.startsWith("exit:")) {
            System.exit(Integer.parseInt(action.substring(5)));
        }
        if (action.startsWith("halt:")) {
            Runtime.getRuntime().halt(Integer.parseInt(action.substring(5)));
        }
        if (action.equals("crash")) {
            crash();
        }
        while (true) {
            Thread.sleep(1000);
        }
    }

    private static void report(String[] args) throws IOException {
        String path = System.getenv("KOV_TEST_MAIN_REPORT");
        if (path == null) {
            return;
        }
        try (PrintWriter out = new PrintWriter(new FileWriter(path))) {
            for (String arg : args) {
                out.println("arg=" + arg);
            }
            for (String name : PROPERTIES) {
                out.println(name + "=" + System.getProperty(name));
            }
            out.println("PATH=" + System.getenv("PATH"));
            out.println("started");
        }
    }

    private static void crash() throws ReflectiveOperationException {
        Field field = Class.forName("sun.misc.Unsafe").getDeclaredField("theUnsafe");
        field.setAccessible(true);
        Object unsafe = field.get(null);
        unsafe.getClass().getMethod("putAddress", long.class, long.class).invoke(unsafe, 0L, 0L);
    }
}
