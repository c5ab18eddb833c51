# muparser is the peer the evaluator is measured against; only this benchmark links it.
find_package(PkgConfig REQUIRED)
pkg_check_modules(MUPARSER REQUIRED IMPORTED_TARGET muparser)
target_link_libraries(bench_formula_eval PRIVATE PkgConfig::MUPARSER)
