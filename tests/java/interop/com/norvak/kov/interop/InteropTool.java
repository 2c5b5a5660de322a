package com.norvak.kov.interop;

import java.beans.ExceptionListener;
import java.beans.XMLDecoder;
import java.beans.XMLEncoder;
import java.io.BufferedInputStream;
import java.io.BufferedOutputStream;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/**
 * The Java side of the interoperability tests: reads documents with the JDK's
 * XMLDecoder and writes them with its XMLEncoder, printing object graphs in
 * one canonical dump that the native tests rebuild from their own objects.
 *
 * <pre>
 * decode FILE         read FILE with XMLDecoder and print the dump of its one object
 * encode CASE FILE    write the named case to FILE with XMLEncoder, print its dump
 * cases               print the case names, one a line
 * </pre>
 *
 * Exit status: 0 done; 1 the decoder's or encoder's exception listener saw an
 * exception (each is printed on standard error; decode still prints the dump
 * of what it read, if it read one object); 2 bad usage, an unknown case, an
 * unreadable file, a document holding no object or more than one, or an object
 * outside the model.
 *
 * <p>Dump format (ASCII, one line per value, each ending with LF):
 * {@code PATH=VALUE}. PATH is "$" for the root, PATH.name for a property (the
 * name as the native XML form writes it, so "DomainName" for the domain name
 * of a KOVResourceEvent) and PATH[i] for an element of a list or string array,
 * counting from 0. VALUE by kind:
 * <ul>
 * <li>model object: its simple class name (KOVResource), followed by the
 *     lines of all its properties in the native form's order, none left out;
 * <li>model list: class name, " size=", the element count (KOVPropertyList
 *     size=2), followed by the elements in order;
 * <li>string: the text in double quotes; the characters 0x20 to 0x7E as they
 *     are, except that " and \ are preceded by \; every other UTF-16 code unit
 *     as a backslash, "u" and the unit's four upper-case hex digits, so CR, LF,
 *     TAB and NUL are backslash-u000D, -u000A, -u0009 and -u0000, and a
 *     character beyond the BMP is its two surrogates (backslash-uD83D
 *     backslash-uDE00);
 * <li>int: decimal, with "-" when negative; boolean: true or false;
 * <li>string array: "String[] size=" and the count, followed by one string
 *     line per element;
 * <li>calendar: "Calendar " and its milliseconds since 1970-01-01 UTC, or
 *     "null" when there is none.
 * </ul>
 * The native model has no null texts, lists or nested objects, so absent
 * values print as it holds them: a null string as "", a null string array as
 * "String[] size=0", a null nested object or list as a default-constructed one
 * of the property's declared type. Only a calendar can be null.
 */
public final class InteropTool {

    private InteropTool() {
    }

    public static void main(String[] args) {
        System.exit(run(args));
    }

    private static int run(String[] args) {
        try {
            if (args.length == 2 && args[0].equals("decode")) {
                return decode(args[1]);
            }
            if (args.length == 3 && args[0].equals("encode")) {
                return encode(args[1], args[2]);
            }
            if (args.length == 1 && args[0].equals("cases")) {
                EncodeCases.names().forEach(System.out::println);
                return 0;
            }
            System.err.println("usage: decode FILE | encode CASE FILE | cases");
            return 2;
        } catch (IOException | RuntimeException e) {
            System.err.println("error: " + e);
            return 2;
        }
    }

    private static int decode(String file) throws IOException {
        ListenerLog log = new ListenerLog("XMLDecoder");
        Object root;
        boolean more;
        try (InputStream in = new BufferedInputStream(new FileInputStream(file));
                XMLDecoder decoder = new XMLDecoder(in, null, log)) {
            root = readNext(decoder);
            more = root != null && readNext(decoder) != null;
        }
        if (root != null && !more) {
            print(CanonicalDump.of(root));
        } else if (!log.sawAny()) {
            System.err.println("error: " + file + (root == null ? " holds no object" : " holds more than one object"));
            return 2;
        }
        return log.exitStatus();
    }

    // XMLDecoder signals the end of its objects with this exception.
    private static Object readNext(XMLDecoder decoder) {
        try {
            return decoder.readObject();
        } catch (ArrayIndexOutOfBoundsException end) {
            return null;
        }
    }

    private static int encode(String caseName, String file) throws IOException {
        Object root = EncodeCases.build(caseName);
        if (root == null) {
            System.err.println("error: unknown case " + caseName);
            return 2;
        }
        String dump = CanonicalDump.of(root);
        ListenerLog log = new ListenerLog("XMLEncoder");
        try (OutputStream out = new BufferedOutputStream(new FileOutputStream(file));
                XMLEncoder encoder = new XMLEncoder(out)) {
            encoder.setExceptionListener(log);
            encoder.writeObject(root);
        }
        print(dump);
        return log.exitStatus();
    }

    private static void print(String dump) {
        PrintStream out = new PrintStream(System.out, false, StandardCharsets.US_ASCII);
        out.print(dump);
        out.flush();
    }

    /** Records every exception that XMLDecoder or XMLEncoder reports instead of throwing. */
    private static final class ListenerLog implements ExceptionListener {
        private final String source;
        private final List<Exception> seen = new ArrayList<>();

        ListenerLog(String source) {
            this.source = source;
        }

        @Override
        public void exceptionThrown(Exception e) {
            seen.add(e);
            System.err.println(source + " reported: " + e);
        }

        boolean sawAny() {
            return !seen.isEmpty();
        }

        int exitStatus() {
            return sawAny() ? 1 : 0;
        }
    }
}
