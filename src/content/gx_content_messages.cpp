/*
 * Sends reader messages to the calling thread's innermost live collector, or to the error log when
 * there is none. Collectors form a per-thread stack through m_Previous, so they must be destroyed
 * in reverse order of construction, as nested scopes do.
 */
#include "content/gx_content_messages.h"

#include "base/gx_log.h"

namespace {
thread_local GxContentMessageCollector* t_Collector = nullptr;
}  // namespace

GxContentMessageCollector::GxContentMessageCollector() : m_Previous(t_Collector) {
    t_Collector = this;
}

GxContentMessageCollector::~GxContentMessageCollector() {
    t_Collector = m_Previous;
}

void GxContentMessageCollector::Collect(std::u16string text) {
    // Once a message is kept, later ones are dropped.
    if (!m_FirstMessage.empty())
        return;
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r'))
        text.pop_back();
    m_FirstMessage = std::move(text);
}

void gx::ReportContentMessage(std::u16string text) {
    if (t_Collector)
        t_Collector->Collect(std::move(text));
    else
        gx::LogErrorText(text);
}
