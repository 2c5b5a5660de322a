package com.norvak.kov.sdk;

/**
 * A relation of type "typeResourceToResource".
 */
public class KOVResourceToResourceRelation extends KOVRelation {
    // Same properties as a plain relation; only the class name differs.
}
