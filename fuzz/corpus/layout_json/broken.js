module.exports = {
  layout: {
    default: [
      "q w e",
      "a s d"
    ]
    shift: ["Q W E"]
  }
};
