package com.norvak.kov.sdk;

/**
 * A relation of type "typeGroupMembership".
 */
public class KOVGroupMembershipRelation extends KOVRelation {
    // Same properties as a plain relation; only the class name differs.
}
