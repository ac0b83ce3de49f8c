// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The options in the page's address (?atoms=N&world=WxH&seed=S&frames=F&start&stats&palette=P
// &sound=L&calm&speed=V). A value
// that is not accepted is ignored, as is a key that is no option; each option warns once on the
// console and all unknown keys together once, however often they repeat.
const wholeFrom = (min, max) => (text) => (/^[0-9]+$/.test(text) && Number(text) >= min && Number(text) <= max
  ? Number(text) : undefined);
const flag = (text) => (text === '' ? true : undefined);
const oneOf = (names) => (text) => (names.includes(text) ? text : undefined);
const SpeedNames = ['quarter', 'half', 'normal', 'double', 'fourfold', 'max'];
const worldSize = (text) => {
  const match = /^([0-9]+)x([0-9]+)$/.exec(text);
  const side = wholeFrom(3, 8192);
  const size = match && [side(match[1]), side(match[2])];
  return size && !size.includes(undefined) ? { width: size[0], height: size[1] } : undefined;
};

// read gives the option's value from the address's text, or undefined if it is not accepted.
const AddressOptions = [
  { name: 'atoms', accepts: 'expected a whole number from 500 to 5000', byDefault: null, read: wholeFrom(500, 5000) },
  { name: 'world', accepts: 'expected WxH, each from 3 to 8192', byDefault: null, read: worldSize },
  { name: 'seed', accepts: 'expected a whole number from 0 to 4294967295', byDefault: 0, read: wholeFrom(0, 4294967295) },
  { name: 'frames', accepts: 'expected a whole number from 1 on', byDefault: null, read: wholeFrom(1, 2147483647) },
  { name: 'start', accepts: 'takes no value', byDefault: false, read: flag },
  { name: 'stats', accepts: 'takes no value', byDefault: false, read: flag },
  { name: 'palette', accepts: 'expected colour-blind, projector or projector-colour-blind', byDefault: 'normal',
    read: oneOf(['colour-blind', 'projector', 'projector-colour-blind']) },
  { name: 'sound', accepts: 'expected loud, quiet or off', byDefault: 'loud', read: oneOf(['loud', 'quiet', 'off']) },
  { name: 'calm', accepts: 'takes no value', byDefault: false, read: flag },
  { name: 'speed', accepts: `expected ${SpeedNames.slice(0, -1).join(', ')} or max`, byDefault: 'normal',
    read: oneOf(SpeedNames) },
];
// Unknown keys named in their warning; the rest are counted.
const UnknownKeysNamed = 10;

function readOptions(search) {
  const options = Object.fromEntries(AddressOptions.map((o) => [o.name, o.byDefault]));
  const byName = new Map(AddressOptions.map((o) => [o.name, o]));
  const refused = new Map();  // option name: its first refused value and how many more followed
  const unknown = new Map();  // key: its first value
  let unknownCount = 0;
  for (const [name, text] of new URLSearchParams(search)) {
    const option = byName.get(name);
    if (!option) {
      ++unknownCount;
      if (!unknown.has(name)) unknown.set(name, text);
      continue;
    }
    const value = option.read(text);
    if (value !== undefined) options[name] = value;
    else if (refused.has(name)) ++refused.get(name).more;
    else refused.set(name, { text, more: 0 });
  }
  for (const [name, { text, more }] of refused) {
    const again = more > 0 ? ` (and ${more} more of its values)` : '';
    console.warn(`Protarion: "${name}=${text}" ignored${again}: ${byName.get(name).accepts}`);
  }
  if (unknownCount > 0) {
    const named = [...unknown].slice(0, UnknownKeysNamed).map(([name, text]) => `"${name}=${text}"`);
    const rest = unknownCount - named.length;
    console.warn(`Protarion: ignored, unknown: ${named.join(', ')}${rest > 0 ? ` and ${rest} more` : ''}`);
  }
  return options;
}
