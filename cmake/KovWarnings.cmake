# Warnings for the system's own targets; third-party headers come in as SYSTEM.
# Parameters named after the fields they set are the house style, so GCC only
# warns about locals that shadow locals. Model values have virtual writers but
# no virtual destructor by design; deleting through a base still warns (-Wall).
function(kov_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
    $<IF:$<CXX_COMPILER_ID:GNU>,-Wshadow=local,-Wshadow>
    -Wold-style-cast -Wcast-align -Wunused -Woverloaded-virtual
    -Wnull-dereference -Wformat=2)
endfunction()
