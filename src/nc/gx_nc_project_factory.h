#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "nc/gx_nc_named_cache.h"
#include "nc/gx_nc_project_base.h"

// The animation projects of the process, shared by lower-cased path. The factory makes new
// projects with its creator, which the project library installs; without one, Get fails.
// Main thread only.
class GxNcProjectFactory {
public:
    using Creator = std::function<std::unique_ptr<GxNcProjectBase>()>;

    static GxNcProjectFactory& Instance();
    GxNcProjectFactory();
    virtual ~GxNcProjectFactory();
    GxNcProjectFactory(const GxNcProjectFactory&) = delete;
    GxNcProjectFactory& operator=(const GxNcProjectFactory&) = delete;

    void SetCreator(Creator creator) { m_Creator = std::move(creator); }
    bool HasCreator() const { return static_cast<bool>(m_Creator); }

    // The project of `path` with one more reference; a project not held yet is created and
    // loaded with the folder and flag. Null when it cannot be loaded (the project has said why).
    virtual GxNcProjectBase* Get(std::u16string_view path, std::u16string_view imageSetFolder,
                                 bool loadTextures);
    // The held project, without a reference; null when not held.
    virtual GxNcProjectBase* Find(std::u16string_view path);
    virtual void Release(GxNcProjectBase* project);
    virtual void ReleaseByName(std::u16string_view path);
    virtual void ReleaseAll();
    virtual void ReportUnreleased();

    size_t GetCount() const { return m_Projects.GetCount(); }

private:
    Creator m_Creator;
    GxNcNamedCache<GxNcProjectBase> m_Projects;
};
