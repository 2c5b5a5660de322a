package com.norvak.kov.test.twin;

import com.norvak.kov.nat.utils.KOVJNINativeException;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStreamWriter;
import java.io.PrintWriter;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import java.util.List;

/**
 * What a script run got, one fact a line, in the form that the JVM stand-in's
 * script runner writes too: texts quoted, with '\\', line ends, other control
 * characters and every surrogate escaped, so that each stays on its line.
 */
final class Transcript {
    /** The thread whose logger records are written; those of other threads depend on timing. */
    static final String SCRIPT_THREAD = "main";

    private static PrintWriter out;

    private Transcript() {
    }

    static synchronized void open(String path) throws IOException {
        out = new PrintWriter(new OutputStreamWriter(new FileOutputStream(path), StandardCharsets.UTF_8));
    }

    static synchronized void line(String text) {
        if (out != null) {
            out.print(text + "\n");
            out.flush();
        }
    }

    /** Ends the transcript: what comes later (traces at the process's end) is not written. */
    static synchronized void close() {
        out.close();
        out = null;
    }

    static String text(String value) {
        if (value == null) {
            return "null";
        }
        StringBuilder escaped = new StringBuilder("\"");
        for (char unit : value.toCharArray()) {
            if (unit == '\\') {
                escaped.append("\\\\");
            } else if (unit == '\n') {
                escaped.append("\\n");
            } else if (unit == '\r') {
                escaped.append("\\r");
            } else if (unit == '\t') {
                escaped.append("\\t");
            } else if (unit < 0x20 || Character.isSurrogate(unit)) {
                escaped.append(String.format("\\u%04X", (int) unit));
            } else {
                escaped.append(unit);
            }
        }
        return escaped.append('"').toString();
    }

    static String texts(String[] values) {
        if (values == null) {
            return "null";
        }
        StringBuilder joined = new StringBuilder("[");
        for (int i = 0; i < values.length; i++) {
            joined.append(i > 0 ? ", " : "").append(text(values[i]));
        }
        return joined.append(']').toString();
    }

    /** A thrown object: its class and message, the native exception's fields and setters, then its cause. */
    static void exception(Throwable thrown) {
        line("exception " + thrown.getClass().getName() + " message=" + text(thrown.getMessage()));
        if (thrown instanceof KOVJNINativeException) {
            KOVJNINativeException e = (KOVJNINativeException) thrown;
            List<String> setters = Arrays.asList(e.getSetterCalls());
            line("  rc=" + (setters.contains("setRC") ? Integer.toString(e.getRC()) : "unset")
                    + " class=" + field(setters, "setClassName", e.getClassName())
                    + " method=" + field(setters, "setMethodName", e.getMethodName())
                    + " file=" + field(setters, "setFileName", e.getFileName())
                    + " line=" + (setters.contains("setLineNumber") ? Integer.toString(e.getLineNumber()) : "unset"));
            line("  package=" + field(setters, "setKOVMessagePackage", e.getKOVMessagePackage())
                    + " messageClass=" + field(setters, "setKOVMessageClass", e.getKOVMessageClass())
                    + " id=" + field(setters, "setKOVMessageId", e.getKOVMessageId())
                    + " fillIns=" + (setters.contains("setKOVMessageFillIns") ? texts(e.getKOVMessageFillIns()) : "unset"));
            line("  setters=" + String.join(",", setters));
        }
        if (thrown.getCause() != null) {
            line("  cause " + thrown.getCause().getClass().getName() + " message="
                    + text(thrown.getCause().getMessage()));
        }
    }

    private static String field(List<String> setters, String setter, String value) {
        return setters.contains(setter) ? text(value) : "unset";
    }
}
