package com.norvak.kov.demo;

import com.norvak.kov.nat.utils.KOVJNINativeException;
import com.norvak.kov.nat.utils.KOVNativeLogger;
import com.norvak.kov.sdk.KOVDomain;
import com.norvak.kov.sdk.KOVDomainEvent;
import com.norvak.kov.sdk.KOVEvent;
import com.norvak.kov.sdk.KOVProperty;
import com.norvak.kov.sdk.KOVPropertyList;
import com.norvak.kov.sdk.KOVRelation;
import com.norvak.kov.sdk.KOVRelationEvent;
import com.norvak.kov.sdk.KOVRequestEvent;
import com.norvak.kov.sdk.KOVResource;
import com.norvak.kov.sdk.KOVResourceEvent;
import com.norvak.kov.sdk.KOVResourceKey;
import java.io.PrintStream;
import java.util.Collection;
import java.util.LinkedHashSet;
import java.util.List;
import java.util.StringJoiner;

/** What the automation manager would see, written as text for a reader. */
final class Report {
    private final PrintStream out;

    Report(PrintStream out) {
        this.out = out;
    }

    void heading(String title) {
        out.println();
        out.println("== " + title + " ==");
    }

    void line(String text) {
        out.println(text);
    }

    void domain(KOVDomain domain) {
        out.println("domain " + quoted(domain.getDomainName()) + ": state " + domain.getDomainState()
                + ", type " + domain.getDomainType()
                + ", communication " + orNone(domain.getCommunicationState()));
        out.println("  automation product " + quoted(domain.getAutomationProductName())
                + ", version " + quoted(domain.getAutomationVersion())
                + ", location " + quoted(domain.getAutomationLocation()));
        out.println("  adapter product " + quoted(domain.getAdapterProductName())
                + ", version " + quoted(domain.getAdapterVersion())
                + ", location " + quoted(domain.getAdapterLocation()));
        out.println("  capability document: " + domain.getAdapterCapabilityXML().length() + " characters");
        out.println("  properties: " + properties(domain.getProperties()));
    }

    void resources(Collection<KOVResource> resources) {
        out.println(resources.size() + " resource(s)");
        resources.forEach(this::resource);
    }

    void resource(KOVResource resource) {
        out.println("  " + key(resource.getResourceClass(), resource.getResourceName(), resource.getNodeName()));
        out.println("      observed " + orNone(resource.getObservedState())
                + ", desired " + orNone(resource.getDesiredState())
                + " (default " + orNone(resource.getDesiredDefaultState()) + ")"
                + ", operational " + orNone(String.join("/", resource.getOperationalState()))
                + ", compound " + orNone(resource.getCompoundState()));
        out.println("      display " + quoted(resource.getDisplayString()) + ", type " + orNone(resource.getResourceType())
                + ", group class " + orNone(resource.getGroupClass())
                + (resource.isIncludedForAutomation() ? ", included" : ", excluded") + " for automation"
                + (resource.getDescription().isEmpty() ? "" : ", description " + quoted(resource.getDescription())));
        out.println("      properties: " + properties(resource.getProperties()));
    }

    /** The relations once each, with the count of the answer when it lists some more than once. */
    void relations(List<KOVRelation> relations) {
        LinkedHashSet<String> distinct = new LinkedHashSet<>();
        relations.forEach(relation -> distinct.add(relation(relation)));
        out.println(relations.size() + " relation(s)"
                + (distinct.size() == relations.size() ? "" : ", " + distinct.size() + " distinct"));
        distinct.forEach(text -> out.println("  " + text));
    }

    void events(List<Object> events) {
        if (events.isEmpty()) {
            out.println("  events: none");
        }
        for (Object arrived : events) {
            if (arrived instanceof Exception) {
                out.println("  event poll failed: " + failure((Exception) arrived));
            } else if (arrived instanceof Collection) {
                ((Collection<?>) arrived).forEach(event -> out.println("  event " + event(event)));
            } else {
                out.println("  event document of an unexpected kind: " + arrived);
            }
        }
    }

    void messages(List<KOVNativeLogger.Call> messages) {
        for (KOVNativeLogger.Call message : messages) {
            // arguments: class, method, message package, message class, message id
            out.println("  " + message.method + " message " + message.arguments[4]
                    + " (" + message.arguments[3] + ") fill-ins " + fillIns(message.fillIns));
        }
    }

    static String failure(Throwable e) {
        if (!(e instanceof KOVJNINativeException)) {
            return e.toString();
        }
        KOVJNINativeException nativeFailure = (KOVJNINativeException) e;
        return "message " + nativeFailure.getKOVMessageId()
                + " (" + nativeFailure.getKOVMessagePackage() + "." + nativeFailure.getKOVMessageClass() + ")"
                + " fill-ins " + fillIns(nativeFailure.getKOVMessageFillIns())
                + ", rc " + nativeFailure.getRC()
                + ", trace " + quoted(String.valueOf(nativeFailure.getMessage()))
                + ", at " + nativeFailure.getClassName() + "." + nativeFailure.getMethodName()
                + " (" + nativeFailure.getFileName() + ":" + nativeFailure.getLineNumber() + ")";
    }

    static String key(KOVResourceKey key) {
        return key == null ? "(no key)" : key(key.getResourceClass(), key.getResourceName(), key.getNodeName());
    }

    private static String key(String resourceClass, String name, String node) {
        return orNone(resourceClass) + " " + quoted(name) + (node.isEmpty() ? "" : " on " + quoted(node));
    }

    private static String relation(KOVRelation relation) {
        return relation.getRelationName() + " (" + relation.getRelationType() + "): "
                + key(relation.getSourceKey()) + " -> " + key(relation.getTargetKey());
    }

    private static String event(Object event) {
        if (!(event instanceof KOVEvent)) {
            return "of an unexpected kind: " + event;
        }
        KOVEvent kovEvent = (KOVEvent) event;
        String head = kovEvent.getEventType() + " " + orNone(kovEvent.getEventReason()) + ": ";
        if (event instanceof KOVResourceEvent) {
            KOVResource resource = ((KOVResourceEvent) event).getResource();
            return head + key(resource.getResourceClass(), resource.getResourceName(), resource.getNodeName())
                    + " observed " + orNone(resource.getObservedState())
                    + ", compound " + orNone(resource.getCompoundState());
        }
        if (event instanceof KOVRelationEvent) {
            return head + relation(((KOVRelationEvent) event).getRelation());
        }
        if (event instanceof KOVDomainEvent) {
            KOVDomain domain = ((KOVDomainEvent) event).getDomain();
            return head + "domain " + quoted(domain.getDomainName()) + " state " + domain.getDomainState();
        }
        if (event instanceof KOVRequestEvent) {
            return head + "request " + quoted(((KOVRequestEvent) event).getRequest().getRequestName());
        }
        return head.trim();
    }

    private static String properties(KOVPropertyList properties) {
        if (properties == null || properties.isEmpty()) {
            return "none";
        }
        StringJoiner joined = new StringJoiner("; ");
        for (KOVProperty property : properties) {
            joined.add(property.getName() + "=" + property.getValue());
        }
        return joined.toString();
    }

    private static String fillIns(String[] fillIns) {
        if (fillIns == null) {
            return "none";
        }
        StringJoiner joined = new StringJoiner(", ", "[", "]");
        for (String fillIn : fillIns) {
            joined.add(quoted(fillIn));
        }
        return joined.toString();
    }

    private static String orNone(String text) {
        return text == null || text.isEmpty() ? "-" : text;
    }

    private static String quoted(String text) {
        return "\"" + text + "\"";
    }
}
