/*
 * Counts references and, at zero, lets the derived class drop its contents.
 */
#include "nc/gx_object_ref_count.h"

int GxObjectRefCountNotAutoDelete::Release() {
    // A count already at 0 stays 0, so ReleaseContents does not run twice.
    if (m_RefCount <= 0)
        return 0;
    if (--m_RefCount == 0)
        ReleaseContents();
    return m_RefCount;
}

void GxObjectRefCountNotAutoDelete::ReleaseAll() {
    while (GetRefCount() > 0)
        Release();
}
