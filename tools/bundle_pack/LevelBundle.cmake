# The level bundle, built with the game: the bundle manifest's pictures drawn by emoji_render, then
# bundle_pack into <build>/bundle (parts, remote.json, the composed tables). Built again only when
# a source, the shipped tables or either tool changes. Skipped while assets/bundle has no tables.
set(VF_BUNDLE_SOURCE ${PROJECT_SOURCE_DIR}/assets/bundle)
set(VF_BUNDLE_DIR ${PROJECT_BINARY_DIR}/bundle)
set(VF_BUNDLE_VERSION 5 CACHE STRING "Version of the level bundle")
set(VF_BUNDLE_PARTS 2 CACHE STRING "Number of parts of the level bundle")
set(VF_BUNDLE_BASE_URL http://127.0.0.1:8765/ CACHE STRING "Where the demo serves the level bundle")

# Globbed even while the folder is absent, so that its arrival configures the build again.
file(GLOB VF_BUNDLE_TABLES CONFIGURE_DEPENDS ${VF_BUNDLE_SOURCE}/tables/*.csv)
file(GLOB VF_BUNDLE_MANIFEST CONFIGURE_DEPENDS ${VF_BUNDLE_SOURCE}/*.manifest)

if(NOT VF_FUZZ AND VF_BUNDLE_TABLES)
  file(GLOB VF_SHIPPED_TABLES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/tables/*.csv)
  set(manifest ${VF_BUNDLE_SOURCE}/FilmsObjects.manifest)
  set(shipped_manifest ${PROJECT_SOURCE_DIR}/assets/FilmsObjects.manifest)
  set(remote_template ${PROJECT_SOURCE_DIR}/assets/remote/default.json)
  set(pictures ${VF_BUNDLE_DIR}/content/FilmsObjects)
  set(stamp ${VF_BUNDLE_DIR}/bundle.stamp)
  # Rewritten only when the list changes, so a table taken out of the bundle builds it again too.
  set(source_list ${VF_BUNDLE_DIR}/sources.txt)
  file(CONFIGURE OUTPUT ${source_list} CONTENT "${VF_BUNDLE_TABLES}")
  set(draw)
  set(drawn)
  if(EXISTS ${manifest})
    set(draw COMMAND emoji_render ${manifest} ${VF_EMOJI_FONT} ${pictures})
    set(drawn ${manifest} emoji_render ${VF_EMOJI_FONT})
  endif()
  add_custom_command(
    OUTPUT ${stamp}
    ${draw}
    COMMAND bundle_pack --tables ${PROJECT_SOURCE_DIR}/assets/tables --bundle ${VF_BUNDLE_SOURCE}
      --pictures ${pictures} --out ${VF_BUNDLE_DIR} --shipped-manifest ${shipped_manifest}
      --remote-template ${remote_template}
      --version ${VF_BUNDLE_VERSION} --parts ${VF_BUNDLE_PARTS} --base-url ${VF_BUNDLE_BASE_URL}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS bundle_pack ${drawn} ${source_list} ${shipped_manifest} ${VF_BUNDLE_TABLES} ${VF_SHIPPED_TABLES} ${remote_template}
    COMMENT "Building the level bundle"
    VERBATIM)
  add_custom_target(level_bundle ALL DEPENDS ${stamp})
endif()
