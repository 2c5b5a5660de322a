package com.norvak.kov.demo;

import com.norvak.kov.nat.plugin.KOVNativePlugin;
import com.norvak.kov.nat.utils.KOVJNINativeException;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.BlockingQueue;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;

/**
 * The adapter's event poll on a thread of its own: initEventPublisherN, then
 * getEventN again and again (each call waits a while in the plug-in and
 * answers the empty text when nothing happened), then terminateEventPublisherN.
 * Every answer that is not empty is queued for the reporting thread, decoded;
 * a failed poll is queued as its exception and the poll goes on.
 */
final class EventPoller {
    private static final long FAILURE_PAUSE_MILLIS = 500;

    private final KOVNativePlugin plugin;
    private final BlockingQueue<Object> events = new LinkedBlockingQueue<>();
    private final CountDownLatch started = new CountDownLatch(1);
    private final Thread thread = new Thread(this::run, "kov-event-poll");
    private volatile boolean stopping;
    private volatile Exception startFailure;

    EventPoller(KOVNativePlugin plugin) {
        this.plugin = plugin;
        thread.setDaemon(true);
    }

    /** Starts the thread and waits until the plug-in's event source exists (or failed to). */
    void start() throws Exception {
        thread.start();
        started.await();
        if (startFailure != null) {
            thread.join();
            throw startFailure;
        }
    }

    /**
     * What arrives until nothing more arrives within the quiet time, waiting at
     * most the first wait for the first one.
     */
    List<Object> awaitEvents(long firstWaitMillis, long quietMillis) throws InterruptedException {
        List<Object> arrived = new ArrayList<>();
        Object next = events.poll(firstWaitMillis, TimeUnit.MILLISECONDS);
        while (next != null) {
            arrived.add(next);
            next = events.poll(quietMillis, TimeUnit.MILLISECONDS);
        }
        return arrived;
    }

    /** Ends the poll after the call in progress and closes the event source; what is left is returned. */
    List<Object> stop() throws InterruptedException {
        stopping = true;
        thread.join();
        List<Object> rest = new ArrayList<>();
        events.drainTo(rest);
        return rest;
    }

    private void run() {
        try {
            plugin.initEventPublisherN();
        } catch (KOVJNINativeException e) {
            startFailure = e;
            started.countDown();
            return;
        }
        started.countDown();
        while (!stopping) {
            poll();
        }
        try {
            plugin.terminateEventPublisherN();
        } catch (KOVJNINativeException e) {
            events.add(e);
        }
    }

    private void poll() {
        try {
            Object event = BeanXml.read(plugin.getEventN());
            if (event != null) {
                events.add(event);
            }
        } catch (KOVJNINativeException | RuntimeException e) {
            events.add(e);
            pauseAfterFailure();
        }
    }

    // A plug-in that fails at once on every poll must not turn the poll into a busy loop.
    private static void pauseAfterFailure() {
        try {
            Thread.sleep(FAILURE_PAUSE_MILLIS);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
}
