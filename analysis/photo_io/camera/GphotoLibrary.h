#pragma once

#include <gphoto2/gphoto2-abilities-list.h>
#include <gphoto2/gphoto2-camera.h>
#include <gphoto2/gphoto2-context.h>
#include <gphoto2/gphoto2-list.h>
#include <gphoto2/gphoto2-port-info-list.h>
#include <gphoto2/gphoto2-port-result.h>
#include <gphoto2/gphoto2-result.h>
#include <gphoto2/gphoto2-widget.h>

// libgphoto2, opened at the first reading of a camera rather than linked:
// a program that reads photos files (the report tool's usual run) then
// starts without mapping and binding libgphoto2 and the libraries it pulls
// in, a fixed cost of every run. The functions called, each under its own
// name, so that a call reads `Gphoto().gp_list_new(&list)`.
#define OBTURON3_GPHOTO_FUNCTIONS(X)   \
    X(gp_abilities_list_detect)        \
    X(gp_abilities_list_free)          \
    X(gp_abilities_list_get_abilities) \
    X(gp_abilities_list_load)          \
    X(gp_abilities_list_lookup_model)  \
    X(gp_abilities_list_new)           \
    X(gp_camera_autodetect)            \
    X(gp_camera_exit)                  \
    X(gp_camera_file_get_info)         \
    X(gp_camera_file_read)             \
    X(gp_camera_folder_list_files)     \
    X(gp_camera_folder_list_folders)   \
    X(gp_camera_free)                  \
    X(gp_camera_get_single_config)     \
    X(gp_camera_init)                  \
    X(gp_camera_new)                   \
    X(gp_camera_set_abilities)         \
    X(gp_camera_set_port_info)         \
    X(gp_context_new)                  \
    X(gp_context_set_error_func)       \
    X(gp_context_set_message_func)     \
    X(gp_context_unref)                \
    X(gp_list_count)                   \
    X(gp_list_free)                    \
    X(gp_list_get_name)                \
    X(gp_list_get_value)               \
    X(gp_list_new)                     \
    X(gp_list_reset)                   \
    X(gp_port_info_list_free)          \
    X(gp_port_info_list_get_info)      \
    X(gp_port_info_list_load)          \
    X(gp_port_info_list_lookup_path)   \
    X(gp_port_info_list_new)           \
    X(gp_widget_free)                  \
    X(gp_widget_get_type)              \
    X(gp_widget_get_value)

// The library's name with its ABI's number, the one the headers describe
// (libgphoto2 2.5, Debian's libgphoto2-6).
inline constexpr char kGphotoLibraryName[] = "libgphoto2.so.6";

struct GphotoLibrary {
    bool loaded = false;  // every function below was found
#define OBTURON3_GPHOTO_POINTER(name) decltype(&::name) name = nullptr;
    OBTURON3_GPHOTO_FUNCTIONS(OBTURON3_GPHOTO_POINTER)
#undef OBTURON3_GPHOTO_POINTER
};

// The library, opened once (thread-safe) at the first call; `loaded` false
// when it or one of its functions cannot be found (then nothing is called).
const GphotoLibrary& Gphoto();
