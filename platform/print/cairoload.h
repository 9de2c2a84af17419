// The cairo and fontconfig functions the PDF sink draws with, loaded when the first document is
// made instead of linked: cairo brings X11, FreeType, pixman and a dozen more libraries with it,
// about 2 MiB resident in every run, and most runs never print.
#pragma once

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <string>

#define VEK_CAIRO_FUNCTIONS(X)               \
    X(cairo_create)                          \
    X(cairo_destroy)                         \
    X(cairo_fill)                            \
    X(cairo_font_face_destroy)               \
    X(cairo_font_face_status)                \
    X(cairo_ft_font_face_create_for_pattern) \
    X(cairo_get_scaled_font)                 \
    X(cairo_glyph_free)                      \
    X(cairo_pdf_surface_create_for_stream)   \
    X(cairo_pdf_surface_set_metadata)        \
    X(cairo_rectangle)                       \
    X(cairo_scaled_font_extents)             \
    X(cairo_scaled_font_status)              \
    X(cairo_scaled_font_text_extents)        \
    X(cairo_scaled_font_text_to_glyphs)      \
    X(cairo_set_font_face)                   \
    X(cairo_set_font_size)                   \
    X(cairo_set_source_rgb)                  \
    X(cairo_show_glyphs)                     \
    X(cairo_show_page)                       \
    X(cairo_status)                          \
    X(cairo_status_to_string)                \
    X(cairo_surface_destroy)                 \
    X(cairo_surface_finish)                  \
    X(cairo_surface_status)

#define VEK_FONTCONFIG_FUNCTIONS(X) \
    X(FcConfigSubstitute)           \
    X(FcDefaultSubstitute)          \
    X(FcFontMatch)                  \
    X(FcPatternAddDouble)           \
    X(FcPatternAddInteger)          \
    X(FcPatternAddString)           \
    X(FcPatternCreate)              \
    X(FcPatternDestroy)             \
    X(FcPatternGetString)           \
    X(FcStrCmpIgnoreCase)

// One member a function, named as the function and typed from its own declaration.
struct CairoApi {
#define VEK_CAIRO_MEMBER(name) decltype(&::name) name = nullptr;
    VEK_CAIRO_FUNCTIONS(VEK_CAIRO_MEMBER)
    VEK_FONTCONFIG_FUNCTIONS(VEK_CAIRO_MEMBER)
#undef VEK_CAIRO_MEMBER
};

// The functions, loaded by the first call and kept for the run; null with *error set (the
// library or one of its functions missing) when they cannot be loaded.
const CairoApi* CairoApiLoad(std::string* error);
