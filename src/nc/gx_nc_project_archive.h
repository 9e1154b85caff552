#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/gx_format.h"
#include "base/gx_log.h"
#include "base/gx_string.h"
#include "content/gx_content_reader.h"
#include "content/gx_content_writer.h"
#include "content/gx_simple_tree.h"
#include "nc/gx_nc_project_types.h"

// Reading and writing of a project share one description of its records (the
// Visit functions of gx_nc_project_records.h); these two archives give that
// description its direction.

// Reads values in order. After the first failure nothing more is read, so a
// damaged stream costs one message and no further work.
class GxNcReadArchive {
public:
    GxNcReadArchive(GxContentReaderBase& reader, GxU32 byteLimit)
        : m_Reader(reader), m_ByteLimit(byteLimit) {}

    bool Ok() const { return !m_Failed && m_Reader.GetErrorCount() == 0; }

    template <class T>
    void Value(const char* name, T& value) {
        if (Ok())
            m_Reader.ReadValue(name, value);
    }

    // `each` (archive, element) reads one element into a value-initialised T.
    template <class T, class Each>
    void List(const char* name, std::vector<T>& items, Each&& each) {
        GxU32 count = 0;
        if (!BeginList(name, count))
            return;
        items.clear();
        for (GxU32 i = 0; i < count && Ok(); ++i) {
            m_Reader.ReadListItemBegin();
            T item{};
            each(*this, item);
            m_Reader.ReadListItemEnd();
            if (Ok())
                items.push_back(std::move(item));
        }
        if (Ok())
            m_Reader.ReadListEnd();
    }

    // A list of empty objects: only their number is kept.
    void EmptyObjectList(const char* name, GxU32& count) {
        count = 0;
        GxU32 stored = 0;
        if (!BeginList(name, stored))
            return;
        count = stored;
        if (Ok())
            m_Reader.ReadListEnd();
    }

    // The layer tree: each node is a stratum holding its values, then its
    // children as nested strata. Read without recursion, so depth costs no stack.
    void LayerTree(const char* name, GxSimpleTree& tree);

private:
    bool BeginList(const char* name, GxU32& count) {
        if (!Ok() || !m_Reader.ReadListBegin(name, &count))
            return false;
        if (count > m_ByteLimit) {
            gx::LogError(u"Error/GxNcProject List %s holds %u elements, more than the stream can\n",
                         gx::Utf8ToUtf16(name), count);
            m_Failed = true;
            return false;
        }
        return true;
    }

    GxContentReaderBase& m_Reader;
    GxU32 m_ByteLimit;
    bool m_Failed = false;
};

class GxNcWriteArchive {
public:
    explicit GxNcWriteArchive(GxContentWriterBase& writer) : m_Writer(writer) {}

    bool Ok() const { return m_Ok && m_Writer.GetErrorCount() == 0; }

    template <class T>
    void Value(const char* name, const T& value) {
        m_Ok = m_Writer.WriteValue(name, value) && m_Ok;
    }

    template <class T, class Each>
    void List(const char* name, const std::vector<T>& items, Each&& each) {
        m_Ok = m_Writer.WriteListBegin(name, "", static_cast<GxU32>(items.size())) && m_Ok;
        for (const T& item : items) {
            m_Writer.WriteListItemBegin();
            each(*this, item);
            m_Writer.WriteListItemEnd();
        }
        m_Ok = m_Writer.WriteListEnd() && m_Ok;
    }

    void EmptyObjectList(const char* name, const GxU32& count) {
        m_Ok = m_Writer.WriteListBegin(name, "", count) && m_Ok;
        for (GxU32 i = 0; i < count; ++i) {
            m_Writer.WriteListItemBegin();
            m_Writer.WriteListItemEnd();
        }
        m_Ok = m_Writer.WriteListEnd() && m_Ok;
    }

    void LayerTree(const char* name, const GxSimpleTree& tree);

private:
    GxContentWriterBase& m_Writer;
    bool m_Ok = true;
};
