package com.norvak.kov.demo;

import com.norvak.kov.sdk.KOVDomain;
import com.norvak.kov.sdk.KOVProperty;
import com.norvak.kov.sdk.KOVPropertyList;
import com.norvak.kov.sdk.KOVRelation;
import com.norvak.kov.sdk.KOVResource;
import java.util.List;
import java.util.Objects;
import java.util.Optional;

/**
 * What the scenario acts on, picked from what the plug-in published, so that
 * any cluster description serves: a group that may be taken offline, a node
 * that may be excluded, and a resource whose offline must be refused.
 */
final class ClusterView {
    static final String GROUP_CLASS = "MSCS.Group";
    static final String NODE_CLASS = "MSCS.Node";
    static final String MOVE_GROUP_PREFIX = "MSCS.MoveGroup.";
    private static final String HAS_MEMBER = "HasMember";

    private final KOVDomain domain;
    private final List<KOVResource> resources;
    private final List<KOVRelation> relations;
    private final String serviceName;

    ClusterView(KOVDomain domain, List<KOVResource> resources, List<KOVRelation> relations, String serviceName) {
        this.domain = domain;
        this.resources = resources;
        this.relations = relations;
        this.serviceName = serviceName;
    }

    /** The quorum resource named by the domain record. */
    Optional<KOVResource> quorumResource() {
        return property(domain.getProperties(), "QuorumResourceName").flatMap(this::moveGroupResource);
    }

    /** The adapter's own service resource: a move-group resource whose "ServiceName" is the adapter's. */
    Optional<KOVResource> adapterServiceResource() {
        return resources.stream()
                .filter(resource -> resource.getResourceClass().startsWith(MOVE_GROUP_PREFIX))
                .filter(resource -> property(resource.getProperties(), "ServiceName")
                        .filter(serviceName::equals).isPresent())
                .findFirst();
    }

    /** The quorum resource, else the adapter's service resource. */
    Optional<KOVResource> protectedResource() {
        Optional<KOVResource> quorum = quorumResource();
        return quorum.isPresent() ? quorum : adapterServiceResource();
    }

    /** The first group holding neither protected resource, an online one first. */
    Optional<KOVResource> groupForOffline() {
        Optional<String> quorumGroup = quorumResource().flatMap(this::groupOf);
        Optional<String> adapterGroup = adapterServiceResource().flatMap(this::groupOf);
        List<KOVResource> free = resources.stream()
                .filter(resource -> resource.getResourceClass().equals(GROUP_CLASS))
                .filter(group -> !quorumGroup.equals(Optional.of(group.getResourceName())))
                .filter(group -> !adapterGroup.equals(Optional.of(group.getResourceName())))
                .toList();
        Optional<KOVResource> online = free.stream()
                .filter(group -> group.getObservedState().equals("Online")).findFirst();
        return online.isPresent() ? online : free.stream().findFirst();
    }

    /** The first node that does not own the adapter's group (excluding that one is refused). */
    Optional<KOVResource> nodeForExclude() {
        Optional<String> adapterNode = adapterServiceResource().flatMap(this::groupOf)
                .flatMap(name -> published(GROUP_CLASS, name))
                .flatMap(group -> property(group.getProperties(), "OwnerNodeName"));
        return resources.stream()
                .filter(resource -> resource.getResourceClass().equals(NODE_CLASS))
                .filter(node -> !adapterNode.equals(Optional.of(node.getResourceName())))
                .findFirst();
    }

    /** The name of the group that has the resource as member. */
    Optional<String> groupOf(KOVResource resource) {
        return relations.stream()
                .filter(relation -> HAS_MEMBER.equals(relation.getRelationName()))
                .filter(relation -> relation.getSourceKey() != null && relation.getTargetKey() != null)
                .filter(relation -> GROUP_CLASS.equals(relation.getSourceKey().getResourceClass()))
                .filter(relation -> resource.getResourceName().equals(relation.getTargetKey().getResourceName())
                        && resource.getResourceClass().equals(relation.getTargetKey().getResourceClass()))
                .map(relation -> relation.getSourceKey().getResourceName())
                .findFirst();
    }

    private Optional<KOVResource> moveGroupResource(String name) {
        return resources.stream()
                .filter(resource -> resource.getResourceClass().startsWith(MOVE_GROUP_PREFIX))
                .filter(resource -> resource.getResourceName().equals(name))
                .findFirst();
    }

    private Optional<KOVResource> published(String resourceClass, String name) {
        return resources.stream()
                .filter(resource -> resource.getResourceClass().equals(resourceClass))
                .filter(resource -> resource.getResourceName().equals(name))
                .findFirst();
    }

    private static Optional<String> property(KOVPropertyList properties, String name) {
        if (properties == null) {
            return Optional.empty();
        }
        return properties.stream()
                .filter(property -> name.equals(property.getName()))
                .map(KOVProperty::getValue)
                .filter(Objects::nonNull)
                .filter(value -> !value.isEmpty())
                .findFirst();
    }
}
