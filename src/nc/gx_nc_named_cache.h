#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "base/gx_log.h"
#include "base/gx_string.h"

namespace gx {
// "0x" and the address in hexadecimal, for naming an object that cannot be looked at.
std::u16string FormatAddress(const void* address);
}  // namespace gx

// The map both animation factories keep: objects by lower-cased path, one reference per
// successful get, deleted when their count drops to 0. `Object` derives from
// GxObjectRefCountNotAutoDelete and has GetPath().
template <class Object>
class GxNcNamedCache {
public:
    // `missingWarning` and `unreleasedWarning` take the path as their one "%s".
    GxNcNamedCache(const char16_t* missingWarning, const char16_t* unreleasedWarning)
        : m_MissingWarning(missingWarning), m_UnreleasedWarning(unreleasedWarning) {}
    ~GxNcNamedCache() { Clear(); }
    GxNcNamedCache(const GxNcNamedCache&) = delete;
    GxNcNamedCache& operator=(const GxNcNamedCache&) = delete;

    static std::u16string KeyOf(std::u16string_view path) { return gx::ToLowerAscii(path); }

    Object* Find(std::u16string_view path) const {
        auto it = m_Objects.find(KeyOf(path));
        return it == m_Objects.end() ? nullptr : it->second.get();
    }
    // Takes ownership of an object holding its first reference.
    Object* Insert(std::u16string_view path, std::unique_ptr<Object> object) {
        Object* raw = object.get();
        m_Objects[KeyOf(path)] = std::move(object);
        return raw;
    }

    // Drops one reference. When that was the last, the object leaves the cache and is handed
    // back for the caller to let go of; otherwise null. An object the cache does not hold is
    // warned about by its address: it may be deleted already, so its path cannot be read.
    std::unique_ptr<Object> Release(const Object* object) {
        for (auto it = m_Objects.begin(); it != m_Objects.end(); ++it) {
            if (it->second.get() == object)
                return ReleaseEntry(it);
        }
        gx::LogSlightError(m_MissingWarning, gx::FormatAddress(object));
        return nullptr;
    }
    std::unique_ptr<Object> ReleaseByName(std::u16string_view path) {
        auto it = m_Objects.find(KeyOf(path));
        if (it == m_Objects.end()) {
            gx::LogSlightError(m_MissingWarning, std::u16string(path));
            return nullptr;
        }
        return ReleaseEntry(it);
    }
    // Every object loses all its references and is deleted.
    void Clear() {
        for (auto& [key, object] : m_Objects)
            object->ReleaseAll();
        m_Objects.clear();
    }
    void ReportUnreleased() const {
        for (const auto& [key, object] : m_Objects)
            gx::LogSlightError(m_UnreleasedWarning, object->GetPath());
    }
    size_t GetCount() const { return m_Objects.size(); }

private:
    using Map = std::map<std::u16string, std::unique_ptr<Object>>;

    std::unique_ptr<Object> ReleaseEntry(typename Map::iterator it) {
        if (it->second->Release() > 0)
            return nullptr;
        std::unique_ptr<Object> removed = std::move(it->second);
        m_Objects.erase(it);
        return removed;
    }

    Map m_Objects;
    const char16_t* m_MissingWarning;
    const char16_t* m_UnreleasedWarning;
};
