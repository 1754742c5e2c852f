# The library's layers (src/): the record engine uses nothing, the E2 image and the ALE map
# the engine (and not each other), the C ABI all of them and the public header.
set(layers engine e2 ale abi)
set(allowed_engine engine)
set(allowed_e2 engine e2)
set(allowed_ale engine ale)
set(allowed_abi engine e2 ale abi KavrelDLL.h)
