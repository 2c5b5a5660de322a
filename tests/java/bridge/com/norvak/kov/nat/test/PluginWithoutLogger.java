package com.norvak.kov.nat.test;

/** A calling object whose class has no "ivLogger" field. */
public class PluginWithoutLogger {
}
