/*
 * Keeps one shared project per path in a named cache. Get either hands out a held project with one
 * more reference or makes, loads and stores a new one, while the release calls pass straight to
 * the cache. Making a project needs the creator to be set beforehand; without it Get logs and
 * returns null.
 */
#include "nc/gx_nc_project_factory.h"

#include "nc/gx_nc_crammed_image_set_factory.h"

GxNcProjectFactory& GxNcProjectFactory::Instance() {
    static GxNcProjectFactory instance;
    return instance;
}

// The two strings are the cache's messages for releasing an unknown object and for objects left
// unreleased.
GxNcProjectFactory::GxNcProjectFactory()
    : m_Projects(u"Warning/GxNcProjectFactory You tried to release the object does not exist(%s)\n",
                 u"Warning/GxNcProjectFactory Object Not Released(%s)\n") {
    // Projects give their image sets back when this factory goes, so the image-set factory
    // must outlive it.
    GxNcCrammedImageSetFactory::Instance();
}

// The image-set factory finished construction first, so as a function-local static it is destroyed
// later and is still there when these projects give their sets back.
GxNcProjectFactory::~GxNcProjectFactory() {
    ReleaseAll();
}

GxNcProjectBase* GxNcProjectFactory::Get(std::u16string_view path,
                                         std::u16string_view imageSetFolder, bool loadTextures) {
    // A held project is returned without reloading, and this call's folder and flag are ignored.
    if (GxNcProjectBase* held = m_Projects.Find(path)) {
        held->AddRef();
        return held;
    }
    if (!m_Creator) {
        gx::LogError(u"Error/GxNcProjectFactory No project type to load %s\n",
                     std::u16string(path));
        return nullptr;
    }
    std::unique_ptr<GxNcProjectBase> project = m_Creator();
    // A project that fails to load is destroyed here by the unique_ptr and never enters the cache.
    if (!project || !project->Load(path, imageSetFolder, loadTextures))
        return nullptr;
    // The first reference is taken before insertion, so the caller owns one reference, just as
    // with a cache hit.
    project->AddRef();
    return m_Projects.Insert(path, std::move(project));
}

GxNcProjectBase* GxNcProjectFactory::Find(std::u16string_view path) {
    return m_Projects.Find(path);
}

void GxNcProjectFactory::Release(GxNcProjectBase* project) {
    m_Projects.Release(project);
}

void GxNcProjectFactory::ReleaseByName(std::u16string_view path) {
    m_Projects.ReleaseByName(path);
}

void GxNcProjectFactory::ReleaseAll() {
    m_Projects.Clear();
}

void GxNcProjectFactory::ReportUnreleased() {
    m_Projects.ReportUnreleased();
}
