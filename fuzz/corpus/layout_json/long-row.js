export default { layout: { default: ["b b b b b b b b b b b b b b b b b b b b b b b b b b b b b b b b b b b b b b b b ", "a {bksp}"], shift: [] }, size: 1e400 };
