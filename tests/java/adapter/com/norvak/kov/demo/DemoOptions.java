package com.norvak.kov.demo;

/** The program's parameters. The cluster description file reaches the stand-in through KOV_CLUSTER_DESCRIPTION. */
final class DemoOptions {
    static final String USAGE = "usage: AdapterDemo [--plugin LIBRARY] [--cluster NAME] [--domain NAME] [--service NAME]\n"
            + "  --plugin   plug-in library the bridge loads (default kovcluster)\n"
            + "  --cluster  \"mscs-cluster-name\" (default empty: the local cluster)\n"
            + "  --domain   \"plugin-domain-name\" (default empty: the cluster's name)\n"
            + "  --service  \"service-name\", the adapter's own service (default KOVAdapter)\n"
            + "The cluster stand-in reads the description file named by KOV_CLUSTER_DESCRIPTION.";

    String plugin = "kovcluster";
    String cluster = "";
    String domain = "";
    String service = "KOVAdapter";

    /** The options of the arguments; IllegalArgumentException for anything else. */
    static DemoOptions parse(String[] args) {
        DemoOptions options = new DemoOptions();
        for (int i = 0; i < args.length; i += 2) {
            if (i + 1 >= args.length) {
                throw new IllegalArgumentException(args[i] + " needs a value");
            }
            String value = args[i + 1];
            switch (args[i]) {
                case "--plugin" -> options.plugin = value;
                case "--cluster" -> options.cluster = value;
                case "--domain" -> options.domain = value;
                case "--service" -> options.service = value;
                default -> throw new IllegalArgumentException("unknown option " + args[i]);
            }
        }
        return options;
    }
}
