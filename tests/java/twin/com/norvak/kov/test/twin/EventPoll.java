package com.norvak.kov.test.twin;

import com.norvak.kov.nat.plugin.KOVNativePlugin;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.BlockingQueue;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;

/**
 * The adapter's event poll on a thread of its own: initEventPublisherN, then
 * getEventN again and again, each answer that is not empty queued (a failed
 * poll as its exception's text), then terminateEventPublisherN.
 */
final class EventPoll {
    private static final long FAILURE_PAUSE_MILLIS = 500;

    private final KOVNativePlugin plugin;
    private final BlockingQueue<String> answers = new LinkedBlockingQueue<>();
    private final CountDownLatch started = new CountDownLatch(1);
    private final Thread thread = new Thread(this::run, "kov-event-poll");
    private volatile boolean stopping;
    private volatile String startFailure = "";

    EventPoll(KOVNativePlugin plugin) {
        this.plugin = plugin;
        thread.setDaemon(true);
    }

    /** Starts the thread and waits until the event source exists; the failure's text when it does not. */
    String start() throws InterruptedException {
        thread.start();
        started.await();
        return startFailure;
    }

    /** Up to count answers, waiting at most the time for them all. */
    List<String> await(int count, long waitMillis) throws InterruptedException {
        long deadline = System.nanoTime() + TimeUnit.MILLISECONDS.toNanos(waitMillis);
        List<String> taken = new ArrayList<>();
        while (taken.size() < count) {
            String next = answers.poll(Math.max(0, deadline - System.nanoTime()), TimeUnit.NANOSECONDS);
            if (next == null) {
                break;
            }
            taken.add(next);
        }
        return taken;
    }

    void stop() {
        stopping = true;
        try {
            thread.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    private void run() {
        try {
            plugin.initEventPublisherN();
        } catch (Exception e) {
            startFailure = "exception " + e;
        } finally {
            started.countDown();
        }
        if (!startFailure.isEmpty()) {
            return;
        }
        while (!stopping) {
            try {
                String event = plugin.getEventN();
                if (event != null && !event.isEmpty()) {
                    answers.add(Transcript.text(event));
                }
            } catch (Exception e) {
                answers.add("exception " + e);
                pause();
            }
        }
        try {
            plugin.terminateEventPublisherN();
        } catch (Exception e) {
            answers.add("exception " + e);
        }
    }

    private static void pause() {
        try {
            Thread.sleep(FAILURE_PAUSE_MILLIS);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
}
