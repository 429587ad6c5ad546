# cmake -DOUTPUT=FILE -DINPUTS="a;b;..." -P ConcatManifests.cmake
# Joins manifest fragments into the one manifest the archive packer reads.
set(text "# images.ksdb: generated, do not edit\n")
foreach(input IN LISTS INPUTS)
  file(READ ${input} part)
  string(APPEND text "${part}")
endforeach()
file(WRITE ${OUTPUT}.tmp "${text}")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
