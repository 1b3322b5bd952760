package cmn.color;
public class Cmyk {
    private short c;
    public short getC() { return c; }
    public void setC(short v) { c = v; }
    private short m;
    public short getM() { return m; }
    public void setM(short v) { m = v; }
    private short y;
    public short getY() { return y; }
    public void setY(short v) { y = v; }
    private short k;
    public short getK() { return k; }
    public void setK(short v) { k = v; }
}
