# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
# protarion_embed_version_resource(<target>)
# Gives <target> (an executable) the program's version resource: the data is written at build
# time by protarion_make_version_resource into a source file whose bytes land in the ELF section
# that the version reader looks for. Call it in the directory that creates <target>.
# protarion_named_version_resource(<target> <symbol>)
# The same data as the array <symbol> with its size in <symbol>_size (the web edition).
# The numbers and the "FileVersion" text are the project's version; the "ProductVersion" text
# is the product line's own fixed "1.0.0.0", which the About panel shows as it is.
function(protarion_write_version_resource target source)
  add_custom_command(
    OUTPUT "${source}"
    COMMAND protarion_make_version_resource --out "${source}" ${ARGN}
      --language 0809 --code-page 04E4
      --file-version ${PROJECT_VERSION} --product-version ${PROJECT_VERSION}
      --flags-mask 0x3F --flags 0 --os 4 --file-type 1 --file-subtype 0
      --string "CompanyName=The Protarion developers"
      --string "FileDescription=Protarion"
      --string "FileVersion=${PROJECT_VERSION}"
      --string "InternalName="
      --string "LegalCopyright=Copyright (C) 2026 The Protarion developers"
      --string "LegalTrademarks="
      --string "OriginalFilename="
      --string "ProductName="
      --string "ProductVersion=1.0.0.0"
      --string "Comments="
    DEPENDS protarion_make_version_resource
    COMMENT "Writing the version resource of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE "${source}")
endfunction()

function(protarion_embed_version_resource target)
  protarion_write_version_resource(${target} "${CMAKE_CURRENT_BINARY_DIR}/${target}_version_resource.cpp")
endfunction()

function(protarion_named_version_resource target symbol)
  protarion_write_version_resource(${target} "${CMAKE_CURRENT_BINARY_DIR}/${target}_version_resource.cpp"
    --symbol ${symbol})
endfunction()
