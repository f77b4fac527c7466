# The save records and their MS-NRBF encoding, as a library of their own so the
# profile and the tools can share it. The assembly name written into the files is
# a setting of the build; .NET code reading our files must resolve it.
set(CHECKERS_SAVE_LIBRARY "Checkers, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"
    CACHE STRING "Assembly name written into the save files")

add_library(checkers_save_records STATIC ${CMAKE_CURRENT_LIST_DIR}/save_records.cpp)
target_include_directories(checkers_save_records PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(checkers_save_records PUBLIC checkers_nrbf)
target_compile_definitions(checkers_save_records PRIVATE CHECKERS_SAVE_LIBRARY="${CHECKERS_SAVE_LIBRARY}")
