// Reading a wasm module: a cursor over its bytes with LEB128's unsigned and signed numbers, for
// the tools that take modules apart (tools/pack-wasm.mjs, tools/wasm-bytes.mjs).

export function reader(bytes, start = 0) {
    let at = start;
    const r = {
        get at() { return at; },
        set at(v) { at = v; },
        byte: () => bytes[at++],
        u32() {
            let value = 0, shift = 0, b;
            do {
                b = bytes[at++];
                value += (b & 0x7f) * 2 ** shift;
                shift += 7;
            } while (b & 0x80);
            return value;
        },
        i32() {
            let value = 0, shift = 0, b;
            do {
                b = bytes[at++];
                value |= (b & 0x7f) << shift;
                shift += 7;
            } while (b & 0x80);
            return shift < 32 && b & 0x40 ? value | (-1 << shift) : value;
        },
    };
    return r;
}
