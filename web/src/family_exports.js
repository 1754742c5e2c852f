// Which exports move each family's slots and values, by the family key of the element
// catalog. How the calls take their arguments follows from the family's shape in the
// catalog (see library.js); the element names, widths and slot counts come from the catalog.
//
//   read, write: the slot transfer (no argument for a single record; absent for a family
//                edited in place in the image)
//   get, set:    the element access
export const familyExports = {
  pins: {read: '_ReadTxcvrPins', write: '_WriteTxcvrPins', get: '_GetTxcvrPinsElement', set: '_SetTxcvrPinsElement'},
  status: {read: '_ReadTxcvrStatus', write: '_WriteTxcvrStatus', get: '_GetTxcvrStatusElement',
    set: '_SetTxcvrStatusElement'},
  settings: {read: '_ReadTxcvrSettings', write: '_WriteTxcvrSettings', get: '_GetTxcvrSettingsElement',
    set: '_SetTxcvrSettingsElement'},
  // The menu locks live in the settings working record.
  menulocks: {read: '_ReadTxcvrSettings', write: '_WriteTxcvrSettings', get: '_GetTxcvrSettingsMenuLockElement',
    set: '_SetTxcvrSettingsMenuLockElement'},
  channels: {read: '_ReadChannel', write: '_WriteChannel', get: '_GetChannelElement', set: '_SetChannelElement'},
  labels: {read: '_ReadChannelLabel', write: '_WriteChannelLabel', get: '_GetChannelLabel', set: '_SetChannelLabel'},
  // The two boxes share one working record.
  selcallin: {read: '_ReadSelcallHistoryInBox', write: '_WriteSelcallHistoryInBox', get: '_GetSelcallHistoryElement',
    set: '_SetSelcallHistoryElement'},
  selcallout: {read: '_ReadSelcallHistoryOutBox', write: '_WriteSelcallHistoryOutBox',
    get: '_GetSelcallHistoryElement', set: '_SetSelcallHistoryElement'},
  idbook: {read: '_ReadIDBookEntry', write: '_WriteIDBookEntry', get: '_GetIDBookEntryElement',
    set: '_SetIDBookEntryElement'},
  phonebook: {read: '_ReadPhoneBookEntry', write: '_WritePhoneBookEntry', get: '_GetPhoneBookEntryElement',
    set: '_SetPhoneBookEntryElement'},
  scantables: {read: '_ReadScanTable', write: '_WriteScanTable', get: '_GetScanTableElement',
    set: '_SetScanTableElement'},
  // Edited in place: the zone and the element index go to every call.
  exclusionzones: {get: '_GetExclusionZoneElement', set: '_SetExclusionZoneElement'},
};
