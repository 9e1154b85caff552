#pragma once

#include "base/gx_mutex.h"

// A reference count whose last Release does not delete the object: the owner (a factory)
// deletes it, and the object only gives up its contents at 0.
class GxObjectRefCountNotAutoDelete : private GxObjectNotCopyable {
public:
    GxObjectRefCountNotAutoDelete() = default;
    virtual ~GxObjectRefCountNotAutoDelete() = default;

    virtual int AddRef() { return ++m_RefCount; }
    virtual int GetRefCount() const { return m_RefCount; }
    // Decrements a positive count; when it reaches 0 the contents are released.
    virtual int Release();
    // Release until the count is 0.
    virtual void ReleaseAll();

protected:
    // What a derived class gives up when its last reference goes.
    virtual void ReleaseContents() {}

private:
    int m_RefCount = 0;
};
