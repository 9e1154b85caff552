#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Where writers put their bytes: a file being written safely, or memory.
class GxOutputStream {
public:
    virtual ~GxOutputStream() = default;
    // Appends all `size` bytes; false when they could not all be written. A stream that failed
    // once stays failed, so a writer may check only at the end.
    virtual bool Write(const void* data, std::size_t size) = 0;
};

// Collects the bytes in memory.
class GxMemoryOutputStream final : public GxOutputStream {
public:
    bool Write(const void* data, std::size_t size) override {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        if (size > 0)
            m_Bytes.insert(m_Bytes.end(), bytes, bytes + size);
        return true;
    }
    const std::vector<std::uint8_t>& GetBytes() const { return m_Bytes; }
    std::vector<std::uint8_t> TakeBytes() { return std::move(m_Bytes); }

private:
    std::vector<std::uint8_t> m_Bytes;
};
