package com.norvak.kov.test.twin;

import com.norvak.kestrin.svc.dirhub.WQD;
import com.norvak.kov.nat.plugin.KOVNativePlugin;
import com.norvak.kov.nat.utils.KOVNativeLogger;
import com.norvak.kov.utils.winauth.KOVUtilsWinUserValidator;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;

/**
 * The twin of the JVM stand-in's script runner, through the real JVM: runs a
 * script of native calls (tests/windows/jvm/README.md) as the adapter's Java
 * side makes them and writes the same transcript.
 *   ScriptTwin SCRIPT TRANSCRIPT
 * Exit status 0 when every line ran, 1 when the script stopped.
 */
public final class ScriptTwin {
    private interface Call {
        Object run() throws Exception;
    }

    private static final class Command {
        final String line;
        final String[] words;
        final String document;

        Command(String line, String document) {
            this.line = line;
            this.words = line.trim().split("\\s+");
            this.document = document;
        }
    }

    private final KOVNativeLogger logger = new TranscriptLogger();
    private final KOVNativePlugin plugin = new KOVNativePlugin(logger);
    private EventPoll poll;

    public static void main(String[] args) throws IOException {
        Transcript.open(args[1]);
        String fault = new ScriptTwin().run(parse(Files.readAllLines(Paths.get(args[0]), StandardCharsets.UTF_8)));
        System.exit(fault.isEmpty() ? 0 : 1);
    }

    private static List<Command> parse(List<String> lines) {
        List<Command> commands = new ArrayList<>();
        for (int i = 0; i < lines.size(); i++) {
            String line = lines.get(i);
            if (line.trim().isEmpty() || line.trim().startsWith("#")) {
                continue;
            }
            String word = line.trim().split("\\s+")[0];
            StringBuilder document = new StringBuilder();
            while ((word.equals("start") || word.equals("invoke")) && ++i < lines.size() && !lines.get(i).equals(".")) {
                document.append(lines.get(i)).append('\n');
            }
            commands.add(new Command(line, document.toString()));
        }
        return commands;
    }

    private String run(List<Command> commands) {
        String fault = "";
        for (Command command : commands) {
            Transcript.line("step " + command.line);
            try {
                fault = execute(command);
            } catch (InterruptedException e) {
                fault = "interrupted";
            }
            if (!fault.isEmpty()) {
                break;
            }
        }
        if (poll != null) {
            poll.stop();
        }
        Transcript.line(fault.isEmpty() ? "end" : "stopped: " + fault);
        Transcript.close();
        return fault;
    }

    private String execute(Command command) throws InterruptedException {
        String[] w = command.words;
        switch (w[0] + "/" + w.length) {
            case "level/2":
                logger.setLevel(Integer.parseInt(w[1]));
                return "";
            case "load/2":
                try {
                    System.loadLibrary(w[1]);
                    return "";
                } catch (UnsatisfiedLinkError e) {
                    Transcript.exception(e);
                    return "System.loadLibrary(\"" + w[1] + "\") failed: " + e;
                }
            case "start/2":
                call(() -> plugin.initNativePluginN(w[1], command.document));
                return "";
            case "invoke/2":
                call(() -> plugin.invokeNativePluginN(w[1], "", command.document));
                return "";
            case "terminate/1":
                call(plugin::terminateNativePluginN);
                return "";
            case "events-start/1":
                poll = new EventPoll(plugin);
                String failure = poll.start();
                if (!failure.isEmpty()) {
                    Transcript.line(failure);
                    return "the event poll did not start";
                }
                return "";
            case "events-await/3":
                return eventsAwait(Integer.parseInt(w[1]), Long.parseLong(w[2]) * 1000);
            case "events-stop/1":
                if (poll == null) {
                    break;
                }
                poll.stop();
                poll = null;
                return "";
            case "validate-user/4":
                KOVUtilsWinUserValidator validator = new KOVUtilsWinUserValidator();
                call(() -> validator.validateUser(unescape(w[1]), unescape(w[2]), unescape(w[3])));
                call(validator::getLastError);
                return "";
            case "program-files/1":
                call(() -> new WQD().getProgramFiles());
                return "";
            default:
                break;
        }
        return "unknown or malformed command: " + command.line;
    }

    private static void call(Call call) {
        try {
            Object answer = call.run();
            if (answer instanceof Integer) {
                Transcript.line("result " + answer);
            } else {
                Transcript.line("answer " + Transcript.text((String) answer));
            }
        } catch (Exception | Error e) {
            Transcript.exception(e);
        }
    }

    private String eventsAwait(int count, long waitMillis) throws InterruptedException {
        if (poll == null) {
            return "events-await without events-start";
        }
        List<String> events = poll.await(count, waitMillis);
        for (String event : events) {
            Transcript.line("event " + event);
        }
        if (events.size() < count) {
            Transcript.line("events missing: " + (count - events.size()));
        }
        return "";
    }

    /** "-" is the empty text, \\uXXXX one UTF-16 unit, \\s a blank, \\(N) makes the unit before stand N times. */
    static String unescape(String word) {
        if (word.equals("-")) {
            return "";
        }
        StringBuilder result = new StringBuilder();
        for (int i = 0; i < word.length(); i++) {
            char c = word.charAt(i);
            if (c != '\\' || i + 1 >= word.length()) {
                result.append(c);
            } else if (word.charAt(i + 1) == 'u') {
                result.append((char) Integer.parseInt(word.substring(i + 2, i + 6), 16));
                i += 5;
            } else if (word.charAt(i + 1) == '(') {
                int end = word.indexOf(')', i);
                int total = Integer.parseInt(word.substring(i + 2, end));
                char last = result.charAt(result.length() - 1);
                for (int k = 1; k < total; k++) {
                    result.append(last);
                }
                i = end;
            } else {
                result.append(word.charAt(i + 1) == 's' ? ' ' : word.charAt(i + 1));
                i++;
            }
        }
        return result.toString();
    }
}
