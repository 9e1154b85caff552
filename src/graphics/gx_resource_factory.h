/*
 * Shares named resources through a template factory that owns each resource in a vector of
 * entries, each with the key it was made with. Derived factories find a matching entry with
 * Lookup, which adds a reference, or store a new one with Add. Unlike the public members, these
 * two take no lock, so the caller must hold m_Mutex. Release by pointer or by name drops one
 * reference, and the entry, with the resource it owns, is erased when that reaches 0. Clear and
 * the destructor destroy every entry whatever its count.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/gx_log.h"
#include "base/gx_mutex.h"
#include "base/gx_string.h"
#include "graphics/gx_resource.h"

// What a factory entry was made with: a name hit only counts when the kind and
// (for sized kinds) the size and format match too.
struct GxResourceKey {
    int kind = 0;
    std::uint32_t width = 0, height = 0, format = 0;
    // All four fields must be equal. For example, the same name and kind at width 256 does not
    // match an entry made at width 512.
    bool operator==(const GxResourceKey&) const = default;
};

// Resources shared by name, one reference per successful get.
template <class T>
class GxResourceFactory {
public:
    GxResourceFactory(const char16_t* addressWarning, const char16_t* nameWarning)
        : m_AddressWarning(addressWarning), m_NameWarning(nameWarning) {}
    // Destroys any resources still held, whatever their reference counts.
    virtual ~GxResourceFactory() { Clear(); }

    // The first entry of that name, without adding a reference.
    T* Find(std::u16string_view name) {
        GxMutexScopedLock lock(m_Mutex);
        // Lowercased to match the names stored by SetName.
        const std::u16string key = gx::ToLowerAscii(name);
        for (const Entry& entry : m_Entries) {
            // Only the name is compared, so a hit may belong to any kind or size.
            if (entry.resource->GetName() == key)
                return entry.resource.get();
        }
        return nullptr;
    }
    // The narrow name is converted as ANSI text before the search.
    T* Find(std::string_view name) { return Find(gx::AnsiToUtf16(name)); }

    void Release(T* resource) {
        GxMutexScopedLock lock(m_Mutex);
        for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it) {
            if (it->resource.get() == resource) {
                ReleaseEntry(it);
                return;
            }
        }
        // Releasing a pointer the factory does not own changes nothing and only logs the address,
        // cut to 32 bits.
        gx::LogSlightError(m_AddressWarning,
                           static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(resource)));
    }
    void Release(std::u16string_view name) {
        GxMutexScopedLock lock(m_Mutex);
        const std::u16string key = gx::ToLowerAscii(name);
        for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it) {
            if (it->resource->GetName() == key) {
                ReleaseEntry(it);
                return;
            }
        }
        // The warning shows the name as given, not lowercased.
        gx::LogSlightError(m_NameWarning, std::u16string(name));
    }
    void Release(std::string_view name) { Release(gx::AnsiToUtf16(name)); }
    void Clear() {
        GxMutexScopedLock lock(m_Mutex);
        // Each entry's unique_ptr destroys its resource, which unregisters from the registry.
        m_Entries.clear();
    }
    int GetCount() {
        GxMutexScopedLock lock(m_Mutex);
        return static_cast<int>(m_Entries.size());
    }

protected:
    struct Entry {
        std::unique_ptr<T> resource;
        GxResourceKey key;
    };

    // A matching entry gets a reference and is returned.
    T* Lookup(std::u16string_view name, const GxResourceKey& key) {
        // The kind, size and format must match as well as the name, so entries of one name with
        // different keys can exist side by side.
        const std::u16string lowered = gx::ToLowerAscii(name);
        for (Entry& entry : m_Entries) {
            if (entry.resource->GetName() == lowered && entry.key == key) {
                entry.resource->AddRef();
                return entry.resource.get();
            }
        }
        return nullptr;
    }
    T* Add(std::unique_ptr<T> resource, const GxResourceKey& key) {
        T* raw = resource.get();
        // The vector may reallocate, but the resources stay where they are, so the returned
        // pointer stays valid until the entry is erased.
        m_Entries.push_back(Entry{std::move(resource), key});
        return raw;
    }

    std::vector<Entry> m_Entries;
    GxMutex m_Mutex;

private:
    void ReleaseEntry(typename std::vector<Entry>::iterator it) {
        // The erase destroys the resource through its unique_ptr; while references remain, the
        // entry stays.
        if (it->resource->Release() == 0)
            m_Entries.erase(it);
    }

    const char16_t* m_AddressWarning;
    const char16_t* m_NameWarning;
};
