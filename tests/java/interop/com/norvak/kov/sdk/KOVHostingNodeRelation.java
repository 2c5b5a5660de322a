package com.norvak.kov.sdk;

/**
 * A relation of type "typeHostingNode".
 */
public class KOVHostingNodeRelation extends KOVRelation {
    // Same properties as a plain relation; only the class name differs.
}
