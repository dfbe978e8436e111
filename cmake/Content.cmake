# The target `data`: content/ packed into the build folder, again whenever a file is added, changed or removed.
set(content_dir ${PROJECT_SOURCE_DIR}/content)
set(data_dir ${PROJECT_BINARY_DIR}/data)

file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${content_dir}/*)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/content_files.txt CONTENT "${content_files}")
add_custom_command(
    OUTPUT ${data_dir}/resources.bundle
    COMMAND packer ${content_dir} ${data_dir}
    DEPENDS packer ${content_files} ${PROJECT_BINARY_DIR}/content_files.txt
    COMMENT "Packing content")
add_custom_target(data ALL DEPENDS ${data_dir}/resources.bundle)
