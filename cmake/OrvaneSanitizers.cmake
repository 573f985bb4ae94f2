if(ORVANE_SANITIZE)
  set(_orvane_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${_orvane_san})
  add_link_options(${_orvane_san})
endif()

if(ORVANE_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "ORVANE_FUZZ needs clang (configure with CXX=clang++ CC=clang)")
endif()
