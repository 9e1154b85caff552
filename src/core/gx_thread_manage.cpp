/*
 * Implements the hand-off queue from workers to the main thread, plus a worker count and a stop
 * flag for shutdown. Post appends under the queue mutex. Drain swaps the whole queue out under
 * that lock and delivers the records after releasing it. The worker count has its own mutex, so
 * registering a worker never contends with posting or draining. StopAndDrain sets the stop flag,
 * polls the count, and ends with one last drain.
 */
#include "core/gx_thread_manage.h"

#include "base/gx_log.h"
#include "platform/gx_clock.h"
#include "task/gx_task_listeners.h"

void GxThreadManage::Post(GxThreadRecord record) {
    GxMutexScopedLock lock(m_QueueMutex);
    m_Queue.push_back(std::move(record));
}

bool GxThreadManage::HasQueuedRecords() {
    GxMutexScopedLock lock(m_QueueMutex);
    return !m_Queue.empty();
}

GxS32 GxThreadManage::Drain() {
    std::deque<GxThreadRecord> records;
    GxThreadListenerBase* defaultListener = nullptr;
    {
        GxMutexScopedLock lock(m_QueueMutex);
        // The swap empties the shared queue in one step, so anything posted during delivery lands
        // in the fresh queue. The default listener is read at the same moment, so a change during
        // delivery does not affect this batch.
        records.swap(m_Queue);
        defaultListener = m_DefaultListener;
    }
    // Delivered outside the lock: a listener may post, and a worker that posts
    // must never wait for a listener.
    GxS32 handled = 0;
    for (GxThreadRecord& record : records) {
        // handOver runs before the listener hears of the record, and only for kind-2 records that
        // carry one.
        if (record.kind == 2 && record.handOver)
            record.handOver();
        GxThreadListenerBase* listener = record.listener ? record.listener : defaultListener;
        if (listener) {
            // Any kind other than 2, including values outside 1 and 2, goes to OnThreadEvent1.
            if (record.kind == 2) {
                listener->OnThreadEvent2(record.data, record.a, record.b, record.c);
            } else {
                listener->OnThreadEvent1(record.data, record.a, record.b, record.c);
            }
        }
        // Counted even when no listener exists, so the result is the number of records taken from
        // the queue, not the number delivered.
        ++handled;
    }
    return handled;
}

void GxThreadManage::SetDefaultListener(GxThreadListenerBase* listener) {
    GxMutexScopedLock lock(m_QueueMutex);
    m_DefaultListener = listener;
}

GxThreadListenerBase* GxThreadManage::GetDefaultListener() {
    GxMutexScopedLock lock(m_QueueMutex);
    return m_DefaultListener;
}

void GxThreadManage::WorkerStarted() {
    GxMutexScopedLock lock(m_WorkerMutex);
    ++m_RunningWorkers;
}

void GxThreadManage::WorkerFinished() {
    GxMutexScopedLock lock(m_WorkerMutex);
    // Clamped so an extra WorkerFinished cannot push the count below zero.
    if (m_RunningWorkers > 0)
        --m_RunningWorkers;
}

GxS32 GxThreadManage::GetRunningWorkers() {
    GxMutexScopedLock lock(m_WorkerMutex);
    return m_RunningWorkers;
}

void GxThreadManage::SetStop() {
    GxMutexScopedLock lock(m_QueueMutex);
    m_Stop = true;
}

bool GxThreadManage::IsStopRequested() {
    GxMutexScopedLock lock(m_QueueMutex);
    return m_Stop;
}

bool GxThreadManage::StopAndDrain(GxU32 timeoutMilliseconds) {
    SetStop();
    // The deadline is the current clock reading plus the timeout; the loop checks it before each
    // 20 ms sleep.
    GxU64 deadline = gx::TimeGetTime() + timeoutMilliseconds;
    bool finished = true;
    while (GetRunningWorkers() > 0) {
        if (gx::TimeGetTime() >= deadline) {
            gx::LogError(u"Error/GxThreadManage::StopAndDrain/終了しないスレッドがあります(%d)\n",
                         GetRunningWorkers());
            finished = false;
            break;
        }
        gx::SleepMilliseconds(20);
    }
    // The drain runs even after a timeout, so records from workers that did finish still reach
    // their listeners.
    Drain();
    return finished;
}
