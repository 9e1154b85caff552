/*
 * Completes a service set. FillEmptyWithNull gives each of the eleven members that is still empty
 * the matching null service and leaves members already set untouched, so a caller can install only
 * some real services. MakeNullServices fills an empty set this way, and IsComplete reports whether
 * every member is set.
 */
#include "core/gx_core_service_set.h"

#include "core/services/gx_null_dev_tools_service.h"
#include "core/services/gx_null_font_service.h"
#include "core/services/gx_null_front_end_service.h"
#include "core/services/gx_null_graphics_service.h"
#include "core/services/gx_null_image_set_service.h"
#include "core/services/gx_null_movie_service.h"
#include "core/services/gx_null_script_service.h"
#include "core/services/gx_null_sound_service.h"
#include "core/services/gx_null_table_service.h"
#include "core/services/gx_null_user_data_service.h"
#include "core/services/gx_null_window_input_service.h"

namespace {

template <class Null, class Service>
void FillIfEmpty(std::unique_ptr<Service>& member) {
    if (!member)
        member = std::make_unique<Null>();
}

}  // namespace

void GxCoreServiceSet::FillEmptyWithNull() {
    FillIfEmpty<GxNullWindowInputService>(window);
    FillIfEmpty<GxNullGraphicsService>(graphics);
    FillIfEmpty<GxNullFontService>(fonts);
    FillIfEmpty<GxNullSoundService>(sound);
    FillIfEmpty<GxNullMovieService>(movies);
    FillIfEmpty<GxNullTableService>(tables);
    FillIfEmpty<GxNullScriptService>(script);
    FillIfEmpty<GxNullUserDataService>(userData);
    FillIfEmpty<GxNullDevToolsService>(devTools);
    FillIfEmpty<GxNullImageSetService>(imageSets);
    FillIfEmpty<GxNullFrontEndService>(frontEnd);
}

bool GxCoreServiceSet::IsComplete() const {
    // True only when all eleven members are non-null.
    return window && graphics && fonts && sound && movies && tables && script && userData &&
           devTools && imageSets && frontEnd;
}

namespace gx {

GxCoreServiceSet MakeNullServices() {
    GxCoreServiceSet services;
    services.FillEmptyWithNull();
    return services;
}

}  // namespace gx
