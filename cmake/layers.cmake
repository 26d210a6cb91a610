# The engine's layers, lowest first. A file in one layer's folder may include headers of its own
# layer and of the layers below it, never of a layer above: cmake/check_layers.cmake holds every
# file of engine/ to this order, and a new folder has to take its place here before it builds.
set(VORTANA_LAYERS base document formula core measure labs editing teaching exports)
