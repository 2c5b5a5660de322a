package com.norvak.kov.demo;

import com.norvak.kov.sdk.KOVDomain;
import com.norvak.kov.sdk.KOVFilterCriteriaList;
import com.norvak.kov.sdk.KOVRelation;
import com.norvak.kov.sdk.KOVRequest;
import com.norvak.kov.sdk.KOVRequestList;
import com.norvak.kov.sdk.KOVResource;
import com.norvak.kov.sdk.KOVResourceKey;
import com.norvak.kov.sdk.KOVResourceKeyList;
import com.norvak.kov.sdk.KOVResourceList;
import java.util.ArrayList;
import java.util.Collection;
import java.util.List;
import java.util.Optional;

/**
 * The session from the manager's side: the domain record, every published
 * resource and relation, then requests on what was published, each followed
 * by the operator messages it logged and the events it produced.
 */
final class Scenario {
    private static final String USER = "kovdemo";
    private static final String COMMENT = "adapter demo";
    private static final String CREATED_NAME = "KOV Demo Resource";
    // A change's first event may take a poll cycle of the plug-in; after it, events come in a burst.
    private static final long FIRST_EVENT_MILLIS = 3000;
    private static final long QUIET_MILLIS = 800;

    private enum Expect { ACCEPTED, REFUSED }

    /** One call to the plug-in. */
    private interface Action {
        void run() throws Exception;
    }

    private final PluginSession session;
    private final Report report;
    private final String serviceName;
    private EventPoller poller;
    private int failedSteps;

    Scenario(PluginSession session, Report report, String serviceName) {
        this.session = session;
        this.report = report;
        this.serviceName = serviceName;
    }

    /** Runs every step; returns how many did not go as expected. */
    int run() throws InterruptedException {
        KOVDomain domain = domainRecord();
        List<KOVResource> resources = allResources();
        List<KOVRelation> relations = allRelations();
        ClusterView view = new ClusterView(domain == null ? new KOVDomain() : domain, resources, relations,
                serviceName);
        Optional<KOVResource> group = view.groupForOffline();
        Optional<KOVResource> node = view.nodeForExclude();
        Optional<KOVResource> protectedResource = view.protectedResource();
        lookups(group, node);
        subscriptions();
        if (startEventPoll()) {
            groupRequests(group);
            nodeRequests(node);
            protectedOffline(protectedResource);
            creation(resources, node);
            unsupportedRequests();
            stopEventPoll();
        }
        ending();
        return failedSteps;
    }

    private KOVDomain domainRecord() {
        report.heading("domain");
        KOVDomain[] domain = new KOVDomain[1];
        step("INIT_DOMAIN", Expect.ACCEPTED, 0, () -> {
            domain[0] = (KOVDomain) session.request("INIT_DOMAIN", null);
            report.domain(domain[0]);
        });
        for (String type : List.of("GET_DOMAIN", "CHECK_HEALTH")) {
            step(type, Expect.ACCEPTED, 0, () -> {
                KOVDomain answer = (KOVDomain) session.request(type, null);
                report.line("domain " + answer.getDomainName() + ": state " + answer.getDomainState());
            });
        }
        return domain[0];
    }

    private List<KOVResource> allResources() {
        report.heading("resources");
        List<KOVResource> resources = new ArrayList<>();
        step("ENUMERATE_RESOURCE_BYFILTER, no criteria", Expect.ACCEPTED, 0, () -> {
            resources.addAll(resourceList(session.request("ENUMERATE_RESOURCE_BYFILTER", new KOVFilterCriteriaList())));
            report.resources(resources);
        });
        return resources;
    }

    private List<KOVRelation> allRelations() {
        report.heading("relations");
        List<KOVRelation> relations = new ArrayList<>();
        step("ENUMERATE_RELATION, no criteria", Expect.ACCEPTED, 0, () -> {
            Object answer = session.request("ENUMERATE_RELATION", new KOVFilterCriteriaList());
            for (Object relation : (Collection<?>) answer) {
                relations.add((KOVRelation) relation);
            }
            report.relations(relations);
        });
        return relations;
    }

    private void lookups(Optional<KOVResource> group, Optional<KOVResource> node) {
        report.heading("lookups");
        if (group.isEmpty()) {
            report.line("no group to look up: none was published apart from the protected ones");
        } else {
            step("ENUMERATE_GROUP_MEMBERS of " + describe(group.get()), Expect.ACCEPTED, 0, () ->
                    report.resources(resourceList(session.request("ENUMERATE_GROUP_MEMBERS", keys(group.get())))));
        }
        List<KOVResource> picked = new ArrayList<>();
        group.ifPresent(picked::add);
        node.ifPresent(picked::add);
        step("ENUMERATE_RESOURCE_BYKEY of the group and the node picked", Expect.ACCEPTED, 0, () ->
                report.resources(resourceList(session.request("ENUMERATE_RESOURCE_BYKEY",
                        keys(picked.toArray(new KOVResource[0]))))));
    }

    private void subscriptions() {
        report.heading("subscriptions");
        step("SUBSCRIBE_RESOURCE", Expect.ACCEPTED, 0, () ->
                report.line("subscribed to " + resourceList(session.requestWithText("SUBSCRIBE_RESOURCE", ""))
                        .size() + " resource(s)"));
        step("UNSUBSCRIBE_RESOURCE", Expect.ACCEPTED, 0, () ->
                report.line("answer: " + ((Collection<?>) session.requestWithText("UNSUBSCRIBE_RESOURCE", ""))
                        .size() + " resource key(s)"));
    }

    private boolean startEventPoll() {
        report.heading("event poll");
        poller = new EventPoller(session.plugin());
        boolean[] started = new boolean[1];
        step("initEventPublisherN on the poll thread", Expect.ACCEPTED, 0, () -> {
            poller.start();
            started[0] = true;
        });
        if (!started[0]) {
            report.line("no requests are sent without an event poll");
        }
        return started[0];
    }

    private void groupRequests(Optional<KOVResource> group) {
        report.heading("group offline and online again");
        if (group.isEmpty()) {
            report.line("nothing to act on: no group was published apart from the protected ones");
            return;
        }
        for (String name : List.of("Offline", "Online")) {
            request(name, group.get(), Expect.ACCEPTED);
            showByKey(group.get());
        }
    }

    private void nodeRequests(Optional<KOVResource> node) {
        report.heading("node excluded and included again");
        if (node.isEmpty()) {
            report.line("nothing to act on: no node was published that does not own the adapter's group");
            return;
        }
        for (String name : List.of("ExcludeNode", "IncludeNode")) {
            request(name, node.get(), Expect.ACCEPTED);
            showByKey(node.get());
        }
    }

    private void protectedOffline(Optional<KOVResource> resource) {
        report.heading("offline of a protected resource");
        if (resource.isEmpty()) {
            report.line("nothing to act on: neither the quorum resource nor the adapter's service resource"
                    + " was published");
            return;
        }
        request("Offline", resource.get(), Expect.REFUSED);
    }

    private void creation(List<KOVResource> resources, Optional<KOVResource> node) {
        report.heading("creation");
        Optional<KOVResource> model = resources.stream()
                .filter(resource -> resource.getResourceClass().startsWith(ClusterView.MOVE_GROUP_PREFIX))
                .findFirst();
        if (model.isEmpty() || node.isEmpty()) {
            report.line("nothing to act on: creation needs a published resource type and a node");
            return;
        }
        KOVResource created = new KOVResource();
        created.setDomainName(model.get().getDomainName());
        created.setNodeName(node.get().getResourceName());
        created.setResourceName(CREATED_NAME);
        created.setResourceClass(model.get().getResourceClass());
        KOVResourceList list = new KOVResourceList();
        list.add(created);
        step("CREATE_RESOURCES " + describe(created) + " in a new group on " + node.get().getResourceName(),
                Expect.ACCEPTED, FIRST_EVENT_MILLIS, () ->
                        report.line("answer: " + resourceList(session.request("CREATE_RESOURCES", list)).size()
                                + " resource(s)"));
        KOVResource newGroup = new KOVResource();
        newGroup.setDomainName(created.getDomainName());
        newGroup.setResourceName(CREATED_NAME);
        newGroup.setResourceClass(ClusterView.GROUP_CLASS);
        showByKey(newGroup);
    }

    private void unsupportedRequests() {
        report.heading("request types the plug-in interface does not serve");
        for (String type : List.of("MAP_EVENT", "EXECUTE_SOLICITED_REQUEST")) {
            step(type, Expect.REFUSED, 0, () -> session.request(type, new KOVRequestList()));
        }
    }

    private void stopEventPoll() throws InterruptedException {
        report.heading("event poll ends");
        List<Object> late = poller.stop();
        report.line("terminateEventPublisherN called; events that came late:");
        report.events(late);
    }

    private void ending() {
        report.heading("domain ends");
        step("TERM_DOMAIN", Expect.ACCEPTED, 0, () -> session.request("TERM_DOMAIN", null));
        step("terminateNativePluginN", Expect.ACCEPTED, 0, session::terminate);
    }

    private void request(String name, KOVResource target, Expect expect) {
        KOVRequest request = new KOVRequest();
        request.setRequestName(name);
        request.setDomainName(target.getDomainName());
        request.setNodeName(target.getNodeName());
        request.setResourceName(target.getResourceName());
        request.setResourceClass(target.getResourceClass());
        request.setUserID(USER);
        request.setComment(COMMENT);
        KOVRequestList requests = new KOVRequestList();
        requests.add(request);
        step("EXECUTE_UNSOLICITED_REQUEST " + name + " on " + describe(target), expect,
                expect == Expect.ACCEPTED ? FIRST_EVENT_MILLIS : QUIET_MILLIS,
                () -> session.request("EXECUTE_UNSOLICITED_REQUEST", requests));
    }

    private void showByKey(KOVResource target) {
        step("ENUMERATE_RESOURCE_BYKEY " + describe(target), Expect.ACCEPTED, 0, () ->
                report.resources(resourceList(session.request("ENUMERATE_RESOURCE_BYKEY", keys(target)))));
    }

    /**
     * Runs one action and says how it ended, with the operator messages it
     * logged and, when an event wait is given, the events that followed.
     */
    private void step(String title, Expect expect, long eventWaitMillis, Action action) {
        report.line("-> " + title);
        Exception failure = null;
        try {
            action.run();
        } catch (Exception e) {
            failure = e;
        }
        report.messages(session.takeMessages());
        boolean asExpected = (failure == null) == (expect == Expect.ACCEPTED);
        if (failure == null) {
            report.line("   accepted" + (asExpected ? "" : ", but a refusal was expected"));
        } else {
            report.line("   refused: " + Report.failure(failure) + (asExpected ? "" : " (not expected)"));
        }
        if (!asExpected) {
            failedSteps++;
        }
        if (eventWaitMillis > 0 && poller != null) {
            awaitEvents(eventWaitMillis);
        }
    }

    private void awaitEvents(long firstWaitMillis) {
        try {
            report.events(poller.awaitEvents(firstWaitMillis, QUIET_MILLIS));
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    private static List<KOVResource> resourceList(Object answer) {
        List<KOVResource> resources = new ArrayList<>();
        for (Object resource : (Collection<?>) answer) {
            resources.add((KOVResource) resource);
        }
        return resources;
    }

    private static KOVResourceKeyList keys(KOVResource... resources) {
        KOVResourceKeyList keys = new KOVResourceKeyList();
        for (KOVResource resource : resources) {
            KOVResourceKey key = new KOVResourceKey();
            key.setDomainName(resource.getDomainName());
            key.setNodeName(resource.getNodeName());
            key.setResourceName(resource.getResourceName());
            key.setResourceClass(resource.getResourceClass());
            keys.add(key);
        }
        return keys;
    }

    private static String describe(KOVResource resource) {
        return resource.getResourceClass() + " \"" + resource.getResourceName() + "\"";
    }
}
