/* The floor for a whole run: a C program that only writes the finished bytes of the seed-279
   run, its console text and its 799-byte plugin file. Nothing a real run could do with less. */
#include <fcntl.h>
#include <unistd.h>

static const char console_text[] =
    "\r\n 279 \r\n\r\nammo 4        &    numobj 97 \r\ntbs 20        \x1a    temp 7 \r\n"
    "temp2 554     \x1a    reload 746 \r\n\r\nRPSJL.QWX\r\n";
static const char hint_text[] =
    "\r\nYou can set the random seed by -r (number)\r\nEXAMPLE: c:\\tesmo\\kravo -r 279\r\n\r\n";
static const char file_text[] =
    "TARVOLIN:WEAPONPLUGIN\r\nPROMPT:Are you sure you want to activate this weapon?\r\n"
    "NAME:RPSJL        \r\nACCADD: 9\r\nWORMAFFECT:1\r\nAMMO: 4\r\nBLOOD: 16\r\nBLOW: 8\r\n"
    "BULLETCOLOR: 242\r\nSHOTDELAY: 20\r\nWORMREMOVE: 1\r\nGROUNDEXPLODE: 0\r\n"
    "OBJECTCOLLIDE:0\r\nDISTROBUTION: 10876\r\nEXPLODEAFFECT: 1\r\nWORMDETECTRANGE: 5\r\n"
    "WORMEXPLODE: 0\r\nSOUNDEXPLODE:0\r\nFIRECONE: 5\r\nGRAVITY: 894\r\nHITDAMAGE: 13\r\n"
    "CREATEONHIT: 12\r\nMAPCHANGE:0\r\nPTRAILDELAY:0\r\nPTRAILPTYPE:0\r\nPTRAILTYPE:0\r\n"
    "LASERSIGHT:0\r\nSOUNDLAUNCH:0\r\nLEAVESHELLS:0\r\nLOADINGTIME: 746\r\nANIMLOOP:0\r\n"
    "SOUNDLOOP:0\r\nANIMFRAMES:0\r\nNUMOBJECTS: 97\r\nRECOIL: 3\r\nSHOTTYPE: 1\r\n"
    "OTRAILDELAY: 5\r\nOTRAILTYPE: 5\r\nSPEED: 270\r\nACCMULTIPLY: 100\r\nBOUNCE: 0\r\n"
    "SPLINTERAMOUNT: 72\r\nSPLINTERCOLOR: 221\r\nSPLINTERSTYPE:0\r\nSPLINTERTYPE: 14\r\n"
    "ANIMSFRAME: 113\r\nTIMETOEXPLODE: 1004\r\nTIMETOEXPLODEV: 143\r\nSHADOW:0\r\n";

int main(void) {
  int fd;
  if (write(1, console_text, sizeof console_text - 1) < 0) { /* ignored, as in the real run */
  }
  fd = open("RPSJL.QWX", O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0 || write(fd, file_text, sizeof file_text - 1) != sizeof file_text - 1 ||
      close(fd) != 0) {
    return 1;
  }
  if (write(1, hint_text, sizeof hint_text - 1) < 0) {
  }
  return 0;
}
