/*
 * Holds compile-time constants for naming component kinds by string and positioning styles by
 * number. There is no state and no lookup here, so code that uses a kind has to compare and
 * dispatch by itself.
 */
#pragma once

namespace cb {

/// The kinds of component that a view can wrap, and its two ways of being positioned.
struct UICompConst {
    // These are plain character pointers, so == between two of them compares addresses. Compare
    // the contents, for example through std::string_view.
    static constexpr const char* comp_base = "base";
    static constexpr const char* comp_btn = "btn";
    static constexpr const char* comp_img = "img";
    static constexpr const char* comp_ctn = "ctn";
    static constexpr const char* comp_label = "label";
    static constexpr const char* comp_input = "input";
    static constexpr const char* comp_scroll = "scroll";
    static constexpr const char* comp_list = "list";
    static constexpr const char* comp_spine = "spine";
    static constexpr const char* comp_ui = "ui";
    static constexpr const char* comp_base3d = "base3d";
    static constexpr const char* comp_slider = "slider";
    // A kind distinct from "base" above; the two strings are not interchangeable.
    static constexpr const char* comp_compbase = "compbase";
    static constexpr const char* comp_plane = "plane";
    static constexpr const char* comp_camera = "camera";
    static constexpr const char* comp_animator3d = "animator3d";
    static constexpr const char* comp_particle3d = "particle3d";
    static constexpr const char* comp_collider = "collider";
    static constexpr const char* comp_rigidbody3d = "rigidbody3d";
    static constexpr const char* comp_trail = "trail";
    static constexpr const char* comp_colliderListener = "colliderListener";

    // Numbered from 1, so a zero-initialised style matches neither.
    static constexpr int posStyle_2d = 1;
    static constexpr int posStyle_3d = 2;
};

}  // namespace cb
