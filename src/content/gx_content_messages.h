#pragma once

#include <string>

// Where the content readers' messages go: the error log, unless a caller that reports a
// damaged file once in its own words (naming the file) collects them while it reads. A
// collector covers the readers of its own thread for as long as it lives.
class GxContentMessageCollector {
public:
    GxContentMessageCollector();
    ~GxContentMessageCollector();
    GxContentMessageCollector(const GxContentMessageCollector&) = delete;
    GxContentMessageCollector& operator=(const GxContentMessageCollector&) = delete;

    // The first message collected, without its line end; empty when none came.
    const std::u16string& GetFirstMessage() const { return m_FirstMessage; }
    void Collect(std::u16string text);

private:
    GxContentMessageCollector* m_Previous;
    std::u16string m_FirstMessage;
};

namespace gx {
// A reader's message: kept by this thread's collector when there is one, else logged.
void ReportContentMessage(std::u16string text);
}  // namespace gx
