# The artwork generator is a small JUCE console program of ours. It runs at
# build time and writes the pictures as C++ byte arrays for the program.
set(CORVANE_ARTWORK_DIR ${CMAKE_CURRENT_BINARY_DIR}/artwork)
set(CORVANE_ARTWORK_INCLUDE_DIR ${CORVANE_ARTWORK_DIR})
set(CORVANE_ARTWORK_SOURCES ${CORVANE_ARTWORK_DIR}/BinaryData.cpp)

file(GLOB CORVANE_ARTWORK_TOOL_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/tools/artwork/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tools/artwork/*.h
    ${CMAKE_CURRENT_SOURCE_DIR}/source/Const/Layout*.h
    ${CMAKE_CURRENT_SOURCE_DIR}/source/Const/Layout*.cpp)
add_executable(corvane_artgen ${CORVANE_ARTWORK_TOOL_SOURCES} $<TARGET_OBJECTS:corvane_juce>)
target_include_directories(corvane_artgen PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/source)
target_link_libraries(corvane_artgen PRIVATE corvane_juce)
set_source_files_properties(${CORVANE_ARTWORK_TOOL_SOURCES} PROPERTIES COMPILE_OPTIONS "${CORVANE_WARNINGS}")

set(CORVANE_FONT_REGULAR /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf CACHE FILEPATH "Regular TrueType font embedded as resource 0")
set(CORVANE_FONT_BOLD /usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf CACHE FILEPATH "Bold TrueType font embedded beside it")

add_custom_command(
    OUTPUT ${CORVANE_ARTWORK_DIR}/BinaryData.cpp ${CORVANE_ARTWORK_DIR}/BinaryData.h
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CORVANE_ARTWORK_DIR}
    COMMAND corvane_artgen ${CORVANE_ARTWORK_DIR} ${CORVANE_FONT_REGULAR} ${CORVANE_FONT_BOLD} ${CORVANE_ARTWORK_DIR}/png
    DEPENDS corvane_artgen ${CORVANE_FONT_REGULAR} ${CORVANE_FONT_BOLD}
    COMMENT "Drawing the editor's pictures"
    VERBATIM)
add_custom_target(corvane_artwork DEPENDS ${CORVANE_ARTWORK_DIR}/BinaryData.cpp)
