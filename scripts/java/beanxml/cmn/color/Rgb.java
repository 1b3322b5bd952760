package cmn.color;
public class Rgb {
    private short r;
    public short getR() { return r; }
    public void setR(short v) { r = v; }
    private short g;
    public short getG() { return g; }
    public void setG(short v) { g = v; }
    private short b;
    public short getB() { return b; }
    public void setB(short v) { b = v; }
}
