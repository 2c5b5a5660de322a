package com.norvak.kov.demo;

import com.norvak.kov.nat.utils.KOVJNINativeException;

/**
 * The Java adapter in miniature: loads the bridge, starts a native plug-in
 * by name with the adapter's properties, sends every request type, polls
 * events on a thread of its own and shows what the automation manager would
 * see. Exit status: 0 every step went as expected; 1 the plug-in did not
 * start or a step did not go as expected; 2 bad usage.
 */
public final class AdapterDemo {
    private AdapterDemo() {
    }

    public static void main(String[] args) throws InterruptedException {
        System.exit(run(args));
    }

    private static int run(String[] args) throws InterruptedException {
        DemoOptions options;
        try {
            options = DemoOptions.parse(args);
        } catch (IllegalArgumentException e) {
            System.err.println(e.getMessage());
            System.err.println(DemoOptions.USAGE);
            return 2;
        }
        Report report = new Report(System.out);
        describeStart(report, options);
        PluginSession session;
        try {
            PluginSession.loadBridge();
            session = new PluginSession();
            session.start(options.plugin, "mscs-cluster-name", options.cluster,
                    "plugin-domain-name", options.domain, "service-name", options.service);
        } catch (KOVJNINativeException | RuntimeException | UnsatisfiedLinkError e) {
            String text = "the plug-in did not start: " + Report.failure(e);
            report.line(text);
            System.err.println(text);
            return 1;
        }
        report.line("plug-in started");
        int failedSteps = new Scenario(session, report, options.service).run();
        report.heading("end");
        report.line(failedSteps == 0 ? "every step went as expected" : failedSteps + " step(s) did not go as expected");
        return failedSteps == 0 ? 0 : 1;
    }

    private static void describeStart(Report report, DemoOptions options) {
        String description = System.getenv("KOV_CLUSTER_DESCRIPTION");
        report.heading("start");
        report.line("plug-in library " + options.plugin);
        report.line("cluster description " + (description == null || description.isEmpty()
                ? "(the stand-in's default)" : description));
        report.line("properties: mscs-cluster-name=" + options.cluster + "; plugin-domain-name=" + options.domain
                + "; service-name=" + options.service);
    }
}
