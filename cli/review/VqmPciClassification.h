// VqmPciClassification: which device entries of a PCI id database are graphics devices, for the
// device corpus of "vqm devices" and "vqm coverage" (VqmDeviceCorpus). The database says nothing
// of a device's class per entry, so an entry is judged by the words of its name and by its
// marketing names (the texts of its brackets), in this order:
//
//  1. left out by words of the whole entry name: audio functions ("HDMI Audio", "Azalia"), USB
//     controllers ("USB", "xHCI"), storage ("SATA", "AHCI", "RAID", "IDE", "NVMe", "SSD"), network
//     and wireless parts ("Wireless", "Ethernet", "Centrino", "Bluetooth", "Network");
//  2. a graphics device when one of its marketing names is of a graphics family of its vendor:
//     NVIDIA's GeForce, Quadro, Tesla, TITAN, RTX, GRID, NVS, Riva, TNT, Vanta, ION, CMP, Jetson,
//     DRIVE and model numbers (letters and digits: A100, T1000, L40, 9800 GT); AMD's Radeon, Fire
//     (Pro, GL, Stream, MV), Instinct, Mobility, Rage, Mach64, All-In-Wonder, Xpert, Xenos, Barco,
//     the consoles, RX, HD, R3 to R9, the chip families Polaris, Vega and Navi and model numbers,
//     or a name with "Graphics" or "GPU"; Intel's HD, UHD and Iris Graphics, Arc, GMA, Data Center
//     GPU and Server GPU, or a name with "Graphics" or "GPU"; any other vendor's name with
//     "Graphics" or "GPU";
//  3. else a bridge or chipset function (NVSwitch, whatever its marketing name; bridges, host and
//  hub interfaces, Thunderbolt, SMBus,
//     LPC, PCI Express ports, DMA, memory controllers, nForce and MCP chipsets);
//  4. else other: a chip or platform code name, a processor, an FPGA card.
//
// Stateless; safe from any thread.
#ifndef VQM_PCI_CLASSIFICATION_H
#define VQM_PCI_CLASSIFICATION_H

#include <string>
#include <string_view>
#include <vector>

class VqmPciClassification {
 public:
  enum EKind { KindGraphics, KindAudio, KindUsb, KindStorage, KindNetwork, KindBridge, KindOther };
  static constexpr EKind kKinds[] = {KindGraphics, KindAudio,  KindUsb,  KindStorage,
                                     KindNetwork,  KindBridge, KindOther};

  // The kind of the device entry named entryName, of the vendor vendorId, whose marketing names
  // are marketingNames.
  static EKind Classify(unsigned int vendorId, std::string_view entryName,
                        const std::vector<std::string>& marketingNames);
  // The kind for people and JSON: "graphics", "audio", "USB", "storage", "network and wireless",
  // "bridges and chipsets", "other".
  static const char* Name(EKind kind);
};

#endif
