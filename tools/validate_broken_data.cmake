# Runs the validator over a copy of data/ with a broken scene and a broken prefab added, and
# expects it to fail naming both problems.
file(REMOVE_RECURSE ${WORK})
file(COPY ${DATA}/ DESTINATION ${WORK})
file(WRITE ${WORK}/samples/broken.json
  "{ \"objects\": [ { \"name\": \"Door\", \"components\": [ { \"type\": \"NoSuchComponent\" } ] } ] }")
file(WRITE ${WORK}/samples/prefabs/broken.json
  "{ \"name\": \"Lamp\", \"components\": [ { \"type\": \"SampleBlinker\", \"target\": \"/Nowhere\" } ] }")
execute_process(COMMAND ${VALIDATOR} ${WORK} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE ${WORK})
if(result EQUAL 0)
  message(FATAL_ERROR "the validator passed broken data:\n${out}${err}")
endif()
foreach(expected
    "samples/broken.json: /Door: unknown component type \"NoSuchComponent\""
    "samples/prefabs/broken.json: /Lamp: SampleBlinker.target: unresolved reference \"/Nowhere\"")
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing \"${expected}\" in the validator's report:\n${err}")
  endif()
endforeach()
