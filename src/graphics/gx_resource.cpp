/*
 * Keeps the registry of live device resources and the base behaviour of those resources. Each
 * resource holds a lowercase name and a reference count; when Release brings the count to 0, the
 * resource frees its device objects and leaves the registry, and its destructor unregisters again.
 * The registry is a mutex-guarded, never-destroyed singleton set, which passes lost and reset
 * device notifications to every member and sums their memory. ReportAtExit warns about each
 * survivor, empties the set and ignores unregistration until Reopen.
 */
#include "graphics/gx_resource.h"

#include "base/gx_log.h"
#include "base/gx_string.h"

namespace {

// Indexed by GxObjectType value, so the order must follow the enum from 0 to OBJTYPE_IMAGEDATA.
const char16_t* const kObjectTypeNames[] = {
    u"OBJTYPE_NONE",         u"OBJTYPE_TEXTURE",
    u"OBJTYPE_FLEXTEXTURE",  u"OBJTYPE_BUFFEREDTEXTURE",
    u"OBJTYPE_RENDERTARGET", u"OBJTYPE_DEPTHSTENCIL",
    u"OBJTYPE_SURFACE",      u"OBJTYPE_SWAPCHAIN",
    u"OBJTYPE_MESH",         u"OBJTYPE_SHADEREFFECT",
    u"OBJTYPE_RESERVED_1",   u"OBJTYPE_RESERVED_2",
    u"OBJTYPE_RESERVED_3",   u"OBJTYPE_IMAGEDATA",
};

}  // namespace

const char16_t* gx::GxGetObjectTypeName(int type) {
    // Values outside 0..13 give an empty name instead of reading past the table; for example, 8
    // gives OBJTYPE_MESH.
    if (type < 0 || type > OBJTYPE_IMAGEDATA)
        return u"";
    return kObjectTypeNames[type];
}

void GxD3DResourceBase::SetName(std::u16string_view name) {
    // Names are stored in ASCII lower case, and the factory lowercases queries in the same way, so
    // lookups ignore ASCII case.
    m_Name = gx::ToLowerAscii(name);
}

GxD3DResourceBase::~GxD3DResourceBase() {
    // After a Release to zero, the resource is already out of the set, and this erase finds
    // nothing.
    GxD3DResourceManage::Instance().Unregister(this);
}

int GxD3DResourceBase::Release() {
    // DecRef stops at 0, so releasing a resource whose count is already 0 returns 0 and goes
    // through the freeing steps again.
    const int count = DecRef();
    if (count == 0) {
        FreeDeviceObjects();
        GxD3DResourceManage::Instance().Unregister(this);
    }
    return count;
}

GxD3DResourceManage& GxD3DResourceManage::Instance() {
    // Never destroyed: resources in other static objects unregister during exit.
    static GxD3DResourceManage* instance = new GxD3DResourceManage;
    return *instance;
}

void GxD3DResourceManage::Register(GxD3DResourceBase* resource) {
    GxMutexScopedLock lock(m_Mutex);
    // Null is ignored, and the set keeps one entry even if the same resource registers twice.
    if (resource)
        m_Resources.insert(resource);
}

bool GxD3DResourceManage::Unregister(GxD3DResourceBase* resource) {
    GxMutexScopedLock lock(m_Mutex);
    // After the exit report the set is already cleared, so late destructors return false without
    // touching it.
    if (m_Closing)
        return false;
    return m_Resources.erase(resource) > 0;
}

bool GxD3DResourceManage::IsRegistered(const GxD3DResourceBase* resource) {
    GxMutexScopedLock lock(m_Mutex);
    return m_Resources.count(const_cast<GxD3DResourceBase*>(resource)) > 0;
}

void GxD3DResourceManage::NotifyLostDevice() {
    GxMutexScopedLock lock(m_Mutex);
    // The set is ordered by address, so resources are notified in address order, all while the
    // lock is held.
    for (GxD3DResourceBase* resource : m_Resources)
        resource->OnLostDevice();
}

void GxD3DResourceManage::NotifyResetDevice() {
    GxMutexScopedLock lock(m_Mutex);
    for (GxD3DResourceBase* resource : m_Resources)
        resource->OnResetDevice();
}

std::uint64_t GxD3DResourceManage::GetTotalMemorySize() {
    GxMutexScopedLock lock(m_Mutex);
    std::uint64_t total = 0;
    // The 32-bit sizes are summed in 64 bits so that many large resources cannot overflow the
    // total.
    for (GxD3DResourceBase* resource : m_Resources)
        total += resource->GetMemorySize();
    return total;
}

size_t GxD3DResourceManage::GetCount() {
    GxMutexScopedLock lock(m_Mutex);
    return m_Resources.size();
}

void GxD3DResourceManage::ReportAtExit() {
    GxMutexScopedLock lock(m_Mutex);
    for (GxD3DResourceBase* resource : m_Resources) {
        gx::LogSlightError(u"Warning/未解放のまま終了したリソースがあります 0x%x [%s:%s]\n",
                           static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(resource)),
                           gx::GxGetObjectTypeName(resource->GetObjectType()), resource->GetName());
    }
    // Set before the clear so the destructors of reported resources, if they run later, do not try
    // to remove themselves.
    m_Closing = true;
    m_Resources.clear();
}

void GxD3DResourceManage::Reopen() {
    GxMutexScopedLock lock(m_Mutex);
    m_Closing = false;
}
